#pragma once

#include <cstdint>

// The servo's settings block: 15 bytes with no header and no padding. It is at once the data of
// every configuration packet and the whole content of a settings file, so its layout is fixed.
struct ServoSettings {
    // Bits of `flags`; bits 3, 4 and 6 are not interpreted and travel unchanged.
    static constexpr std::uint8_t smootherOn = 1u << 0;
    static constexpr std::uint8_t retractable = 1u << 1;
    static constexpr std::uint8_t softStartOn = 1u << 2;
    static constexpr std::uint8_t holdOnStop = 1u << 5;
    static constexpr std::uint8_t reversed = 1u << 7;

    static constexpr std::uint8_t kDigitalChannel1 = 16; // "DG1"
    static constexpr std::uint8_t kDigitalChannel2 = 17; // "DG2"

    std::uint8_t channel = 0;        // 0..15 proportional channels 1..16, 16 "DG1", 17 "DG2"
    std::uint8_t idByte = 0;         // first ID value
    std::uint8_t idWord[2] = {0, 0}; // second ID value, high byte first
    std::uint8_t deadBand = 0;       // steps of 1/64 degree
    std::uint8_t boost = 0;          // steps of 12.2 microseconds
    std::uint8_t damperFactor = 0;
    std::uint8_t stretcherGain = 0; // steps of 1.28 %/degree
    std::uint8_t travelRight = 0;   // percent = (value + 100) / 2
    std::uint8_t travelLeft = 0;    // percent = (value + 100) / 2
    std::int8_t neutralOffset = 0;  // steps of 0.25 degree
    std::uint8_t speed = 0;         // 0 off, else 60 degrees take 12 / speed seconds
    std::uint8_t byte12 = 0;        // carried unchanged
    std::uint8_t flags = 0;
    std::uint8_t command = 0; // the byte at this place in the servo's last reply

    std::uint16_t IdWord() const { return static_cast<std::uint16_t>(idWord[0] << 8 | idWord[1]); }
    void SetIdWord(std::uint16_t value) {
        idWord[0] = static_cast<std::uint8_t>(value >> 8);
        idWord[1] = static_cast<std::uint8_t>(value & 0xFF);
    }

    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(this); }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(this); }

    // Equal when all 15 bytes are equal; no byte is skipped.
    friend bool operator==(const ServoSettings&, const ServoSettings&) = default;
};

static_assert(sizeof(ServoSettings) == 15, "the settings block is exactly 15 bytes");
static_assert(alignof(ServoSettings) == 1, "the settings block has no padding");

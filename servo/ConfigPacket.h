#pragma once

#include "servo/ServoSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>

class ComDevice;

// One configuration packet: header 0xF9, a settings block whose last byte carries the command,
// and a checksum that makes bytes 1..16 sum to 0. Every operation that changes a data byte
// recomputes the checksum, so a packet is always ready to send.
class ConfigPacket {
public:
    static constexpr std::size_t kSize = 17;
    static constexpr std::uint8_t kHeader = 0xF9;
    static constexpr std::size_t kCommandByte = 15;
    static constexpr std::size_t kChecksumByte = 16;

    // Header 0xF9 and 15 zero data bytes; the checksum byte is left as given.
    explicit ConfigPacket(std::uint8_t checksum = 0);

    void SetData(const ServoSettings& block);
    void ClearCommand();
    void SetCommandBit(int bit, bool value);
    // ClearCommand, then bits 0, 1, 2, 3, 4 and 6 from the command; bits 5 and 7 stay 0.
    void SetCommand(std::uint8_t command);
    bool HasValidChecksum() const;

    // The data bytes 1..15 as a settings block.
    ServoSettings Data() const;

    std::uint8_t& operator[](std::size_t index) { return bytes_[index]; }
    std::uint8_t operator[](std::size_t index) const { return bytes_[index]; }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }

private:
    void UpdateChecksum();

    std::array<std::uint8_t, kSize> bytes_;
};

// The commands, as the command byte carries them.
constexpr std::uint8_t CommandReadById = 0x05;
constexpr std::uint8_t CommandReadAnyId = 0x07;
constexpr std::uint8_t CommandWrite = 0x0D;
constexpr std::uint8_t CommandApply = 0x01;
constexpr std::uint8_t CommandDefaults = 0x5D;
constexpr std::uint8_t CommandNone = 0x00;

// Reverses the bit order of every byte of a range: bit k becomes bit 7 - k.
void ReverseBits(std::uint8_t* begin, std::uint8_t* end);
constexpr std::uint8_t ReverseBits(std::uint8_t byte) {
    unsigned value = byte;
    value = (value & 0xF0) >> 4 | (value & 0x0F) << 4;
    value = (value & 0xCC) >> 2 | (value & 0x33) << 2;
    value = (value & 0xAA) >> 1 | (value & 0x55) << 1;
    return static_cast<std::uint8_t>(value);
}

// Writes a bit-reversed copy of the packet; the packet itself stays as it was.
void SendPacket(const ConfigPacket& packet, ComDevice& device);

/*
 * Turns the C log functions of the simulated adapter into vectors and strings. Each call copies
 * the whole current log again, so a test calls it after the code under test has written. A write's
 * kind is decided only by its length: 17 bytes is a configuration packet, 25 a channel frame, and
 * anything else falls into neither group.
 */
#pragma once

// C++ access to the simulated adapter's control interface, for tests.

#include "SimControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_sim {

// One write to the simulated wire, with its time in nanoseconds and whether it succeeded.
struct WireWrite {
    std::vector<std::uint8_t> bytes;
    std::int64_t timeNs = 0;
    bool succeeded = false;

    bool IsPacket() const { return bytes.size() == 17; }
    bool IsFrame() const { return bytes.size() == 25; }
    // For example 2500000 ns gives 2.5 ms.
    double TimeMs() const { return static_cast<double>(timeNs) / 1e6; }
};

inline std::vector<WireWrite> Writes() {
    std::vector<WireWrite> result;
    const size_t count = sim_write_count();
    for (size_t i = 0; i < count; ++i) {
        WireWrite w;
        // A 64-byte buffer is offered, and the vector is then set to the length sim_write_get
        // reports.
        w.bytes.resize(64);
        int ok = 0;
        const size_t n = sim_write_get(i, w.bytes.data(), w.bytes.size(), &w.timeNs, &ok);
        w.bytes.resize(n);
        w.succeeded = ok != 0;
        result.push_back(std::move(w));
    }
    return result;
}

// The writes of one size: configuration packets (17 bytes) or channel frames (25).
inline std::vector<WireWrite> WritesOf(size_t size) {
    std::vector<WireWrite> result;
    for (auto& w : Writes()) {
        if (w.bytes.size() == size) {
            result.push_back(std::move(w));
        }
    }
    return result;
}

inline std::vector<WireWrite> Packets() {
    return WritesOf(17);
}
inline std::vector<WireWrite> Frames() {
    return WritesOf(25);
}

inline std::vector<std::string> Calls() {
    std::vector<std::string> result;
    const size_t count = sim_call_count();
    for (size_t i = 0; i < count; ++i) {
        // The text is taken up to its first null character, from a 256-byte buffer.
        char text[256];
        sim_call_get(i, text, sizeof text);
        result.emplace_back(text);
    }
    return result;
}

// The calls whose text starts with one of the given names, in order.
inline std::vector<std::string> CallsOf(std::initializer_list<std::string> names) {
    std::vector<std::string> result;
    for (auto& call : Calls()) {
        for (const auto& name : names) {
            // A prefix test on the name followed by "(": "Open" matches "Open(3)" but not
            // "OpenEx(3)". The break adds each call at most once, even if several names match.
            if (call.rfind(name + "(", 0) == 0) {
                result.push_back(call);
                break;
            }
        }
    }
    return result;
}

using Block = std::vector<std::uint8_t>;

// Fills 15 bytes from the simulator; ServoLiveBlock below does the same from its other source.
inline Block ServoBlock() {
    Block block(15);
    sim_get_servo_block(block.data());
    return block;
}

inline Block ServoLiveBlock() {
    Block block(15);
    sim_get_servo_live_block(block.data());
    return block;
}

// Bit-reverses every byte, as configuration packets travel.
inline std::vector<std::uint8_t> Unreversed(std::vector<std::uint8_t> bytes) {
    for (auto& b : bytes) {
        std::uint8_t r = 0;
        for (int i = 0; i < 8; ++i) {
            if ((b >> i & 1) != 0) {
                r = static_cast<std::uint8_t>(r | 1u << (7 - i));
            }
        }
        b = r;
    }
    return bytes;
}

// Reads two hex digits at a time and skips spaces between pairs: "0F A0" gives {0x0F, 0xA0}. The
// digits of a byte must be next to each other.
inline std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

} // namespace testing_sim

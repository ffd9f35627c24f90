// Feeds arbitrary replies to ReadSettings. A reply is accepted exactly when bytes 1..16 of the
// packet, with each byte's bits put back in order, sum to 0 modulo 256; an accepted reply comes
// back as those unreversed bytes, and the record never changes.

#include "Require.h"
#include "ScriptedAdapter.h"
#include "servo/ProgramableServo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Written apart from the product's ReverseBits, so the two can disagree.
std::uint8_t Unreversed(std::uint8_t wire) {
    std::uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        byte = static_cast<std::uint8_t>(byte << 1 | ((wire >> bit) & 1));
    }
    return byte;
}

} // namespace

// The input is the reply as received; missing bytes arrive as 0, extra ones are not read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, ConfigPacket::kSize> reply{};
    std::copy_n(data, std::min(size, reply.size()), reply.begin());

    ScriptedAdapter adapter;
    const std::array<std::uint8_t, ConfigPacket::kSize> echo{};
    adapter.Receive(echo.data(), echo.size());
    adapter.Receive(reply.data(), reply.size());

    ProgramableServo servo(adapter);
    servo.settings.channel = 3;
    servo.settings.idByte = 7;
    const ServoSettings before = servo.settings;

    std::optional<ConfigPacket> accepted;
    try {
        accepted = servo.ReadSettings(false);
    } catch (const Dovan::ReadError&) {
    }

    unsigned sum = 0;
    for (std::size_t i = 1; i < reply.size(); ++i) {
        sum += Unreversed(reply[i]);
    }
    Require(accepted.has_value() == (sum % 256 == 0),
            "accepted exactly when the unreversed bytes 1..16 sum to 0");
    if (accepted) {
        for (std::size_t i = 0; i < reply.size(); ++i) {
            Require((*accepted)[i] == Unreversed(reply[i]), "the reply comes back unreversed");
        }
    }
    Require(servo.settings == before, "reading leaves the record alone");
    return 0;
}

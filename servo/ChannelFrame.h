#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The 25-byte channel frame: header 0x0F, then a field of 192 bits, least significant bit first:
// 16 channels of 11 bits, "DG1" at bit 176, "DG2" at bit 177, the rest 0. Sent as built.
struct ChannelFrame {
    static constexpr std::size_t kSize = 25;
    static constexpr std::uint8_t kHeader = 0x0F;
    static constexpr int kChannels = 16;
    static constexpr int kDigitalChannels = 2;
    static constexpr int kChannelBits = 11;

    std::array<std::uint8_t, kSize> bytes{};
};

// Packs channel values into a frame. Bits 11..15 of a channel value are ignored; a digital
// channel is on when its value is not 0.
void PackFrame(const std::array<std::atomic<std::uint16_t>, ChannelFrame::kChannels>& channels,
               const std::array<std::atomic<std::uint8_t>, ChannelFrame::kDigitalChannels>& digital,
               ChannelFrame& frame);

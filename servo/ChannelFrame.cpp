/*
 * Packs the shared channel values into the frame's bit field after the header, one bit at a time,
 * least significant bit of each value first. Each call rewrites the 176 channel bits and the two
 * digital bits, in channel order, then the digital entries.
 */
#include "ChannelFrame.h"

namespace {

void SetFieldBit(ChannelFrame& frame, int bit, bool value) {
    // Field bit 0 lies in byte 1, after the header; for example, bit 176 lands in byte 1 + 22 = 23
    // at position 0.
    auto& byte = frame.bytes[1 + static_cast<std::size_t>(bit / 8)];
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    if (value) {
        byte |= mask;
    } else {
        byte &= static_cast<std::uint8_t>(~mask);
    }
}

} // namespace

void PackFrame(const std::array<std::atomic<std::uint16_t>, ChannelFrame::kChannels>& channels,
               const std::array<std::atomic<std::uint8_t>, ChannelFrame::kDigitalChannels>& digital,
               ChannelFrame& frame) {
    frame.bytes[0] = ChannelFrame::kHeader;
    int bit = 0;
    for (const auto& channel : channels) {
        const unsigned value = channel.load(std::memory_order_relaxed);
        for (int b = 0; b < ChannelFrame::kChannelBits; ++b) {
            // A value of 5 sets the channel's first and third bits and clears its other nine.
            SetFieldBit(frame, bit++, (value >> b & 1u) != 0);
        }
    }
    for (const auto& entry : digital) {
        SetFieldBit(frame, bit++, entry.load(std::memory_order_relaxed) != 0);
    }
}

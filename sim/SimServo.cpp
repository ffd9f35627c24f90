/*
 * Plays the servo's side of the wire. Receive takes each write as it came off the wire. A write of
 * the frame's size that starts with the frame header goes to TakeFrame, which updates the followed
 * position. A write of the packet's size is bit-reversed and checked for header and checksum, then
 * handled as a configuration packet. Read requests are counted and answered through Reply, which
 * builds a packet from the stored block, spoils it as set and reverses it for the wire. Write,
 * apply and defaults change the stored and live blocks and the armed flag, which successive
 * Receive calls share.
 */
#include "SimServo.h"

#include "servo/ChannelFrame.h"
#include "servo/ConfigPacket.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

// The bit that makes a read request one for any ID.
constexpr std::uint8_t kAnyIdBit = CommandReadAnyId & ~CommandReadById;

// The status byte the servo keeps at the command position of its block.
constexpr std::uint8_t kStatus = 0x40;

// The byte overload of ReverseBits alone, for std::transform.
std::uint8_t Reverse(std::uint8_t byte) {
    return ReverseBits(byte);
}

// Returns the byte that brings the 15 bytes' sum to a multiple of 256: bytes summing to 0x1C3
// leave 0xC3, and 256 - 195 = 61 = 0x3D, with 0xC3 + 0x3D = 0x100.
std::uint8_t ChecksumOf(const std::uint8_t* data15) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 15; ++i) {
        sum += data15[i];
    }
    // The outer mask turns 256 into 0 when the sum is already a multiple of 256.
    return static_cast<std::uint8_t>((256 - (sum & 0xFF)) & 0xFF);
}

// Stores the settings of a packet's data, keeping the ID and the status byte of the block.
void TakeSettings(Block& block, const std::uint8_t* data) {
    // A copy, because the line below overwrites bytes 1 to 3 before they are put back.
    const Block kept = block;
    // Data byte 14 is the packet's command, so only bytes 0 to 13 can be settings; the block's
    // byte 14 stays the servo's status byte.
    std::copy(data, data + 14, block.begin());
    block[1] = kept[1];
    block[2] = kept[2];
    block[3] = kept[3];
    block[14] = kept[14];
}

} // namespace

// live_ is declared after stored_, so it is built from the stored block that is already set.
SimServo::SimServo() : stored_(FactoryBlock()), live_(stored_) {}

Block SimServo::FactoryBlock() {
    // channel 1, ID 1 / 0, dead band 10, damper 20, stretcher 5, travel 100 both ways, neutral 0,
    // speed off, an uninterpreted byte 12, smoother and soft start on, reverse.
    return {0x00, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x14,   0x05,
            0x64, 0x64, 0x00, 0x00, 0x3C, 0x85, kStatus};
}

void SimServo::SetId(std::uint8_t idByte, std::uint16_t idWord) {
    // Both blocks take the ID, so that a read and the block the servo runs with agree on it.
    for (Block* block : {&stored_, &live_}) {
        (*block)[1] = idByte;
        (*block)[2] = static_cast<std::uint8_t>(idWord >> 8);
        (*block)[3] = static_cast<std::uint8_t>(idWord & 0xFF);
    }
}

void SimServo::SetStored(const Block& block) {
    stored_ = block;
    live_ = block;
}

// Only the two bytes of the ID word are compared; the ID byte at data[1] never decides whether a
// packet is taken.
bool SimServo::Addressed(const std::uint8_t* data) const {
    return answersAnyIdWord_ || (data[2] == stored_[2] && data[3] == stored_[3]);
}

std::vector<std::uint8_t> SimServo::Reply() const {
    std::vector<std::uint8_t> packet(ConfigPacket::kSize);
    packet[0] = ConfigPacket::kHeader;
    std::copy(stored_.begin(), stored_.end(), packet.begin() + 1);
    // The checksum is set before any spoiling and leaves byte 0 out, so a changed header still has
    // a good checksum, while the flipped bit below breaks it.
    packet[16] = ChecksumOf(&packet[1]);
    switch (corruption_) {
    case Corruption::checksum:
        // Byte 7 is block byte 6, so the sum is off by 0x10 and the reply fails its check.
        packet[7] ^= 0x10;
        break;
    case Corruption::header:
        packet[0] = 0x5A;
        break;
    case Corruption::garbage:
        // Noise of the reply's length: no header, no checksum that fits.
        for (std::size_t i = 0; i < packet.size(); ++i) {
            packet[i] = static_cast<std::uint8_t>(0x35 + 0x4B * i);
        }
        break;
    default:
        break;
    }
    // Reversal comes after the spoiling, so the tool undoes it and then meets the spoiled bytes as
    // they were built.
    std::transform(packet.begin(), packet.end(), packet.begin(), Reverse);
    // Cutting and adding come after the reversal: the extra bytes go on the wire as they stand.
    if (corruption_ == Corruption::half) {
        packet.resize(ConfigPacket::kSize / 2);
    } else if (corruption_ == Corruption::more) {
        const std::uint8_t extra[] = {0x00, 0xFF, 0x9F, 0x12, 0x34};
        packet.insert(packet.end(), std::begin(extra), std::end(extra));
    }
    return packet;
}

void SimServo::TakeFrame(const std::uint8_t* frame) {
    // The frame holds 16 channels of 11 bits each, least significant bit first from frame[1]. A
    // channel byte of 4 reads bits 44 to 54, starting at bit 4 of frame[6]. Bytes 16 and 17 follow
    // single bits 176 and 177, and any higher byte leaves the position as it was.
    const int channel = stored_[0];
    const auto bit = [frame](int p) { return (frame[1 + p / 8] >> (p % 8) & 1) != 0; };
    if (channel < 16) {
        int value = 0;
        for (int b = 0; b < 11; ++b) {
            value |= bit(channel * 11 + b) ? 1 << b : 0;
        }
        position_ = value;
    } else if (channel < 18) {
        position_ = bit(176 + channel - 16) ? 2047 : 0;
    }
}

std::optional<std::vector<std::uint8_t>> SimServo::Receive(const std::uint8_t* wire,
                                                           std::size_t count) {
    // Frames are recognised before packets, so a frame never goes through the packet checks.
    if (count == ChannelFrame::kSize && wire[0] == ChannelFrame::kHeader) {
        TakeFrame(wire);
        return std::nullopt;
    }
    if (count != ConfigPacket::kSize) {
        return std::nullopt;
    }
    std::uint8_t packet[ConfigPacket::kSize];
    std::transform(wire, wire + count, packet, Reverse);
    unsigned sum = 0;
    // The checksum byte is in the sum, so a sound packet's bytes 1 to 16 add up to a multiple of
    // 256.
    for (std::size_t i = 1; i < ConfigPacket::kSize; ++i) {
        sum += packet[i];
    }
    if (packet[0] != ConfigPacket::kHeader || (sum & 0xFF) != 0) {
        return std::nullopt;
    }
    const std::uint8_t* data = packet + 1;
    const std::uint8_t command = packet[15];
    // Every sound packet disarms the reset, so defaults take effect only when the very next sound
    // packet is a none command.
    const bool armed = std::exchange(defaultArmed_, false);

    if ((command & ~kAnyIdBit) == CommandReadById) {
        // Counted before the silence check, so ignored requests are counted as well.
        ++readRequests_;
        if (silentRequests_ != 0) {
            // A negative count is never decremented and keeps the servo silent for good.
            if (silentRequests_ > 0) {
                --silentRequests_;
            }
            return std::nullopt;
        }
        if ((command & kAnyIdBit) != 0 || Addressed(data)) {
            return Reply();
        }
        return std::nullopt;
    }
    // Anything but a read is acted on only when it carries the servo's ID word.
    if (!Addressed(data)) {
        return std::nullopt;
    }
    switch (command) {
    case CommandWrite:
        TakeSettings(stored_, data);
        live_ = stored_;
        break;
    case CommandApply:
        TakeSettings(live_, data);
        break;
    case CommandDefaults:
        defaultArmed_ = true;
        break;
    case CommandNone:
        if (armed) {
            // The factory settings with the ID that was stored before, so a reset never changes
            // the servo's ID.
            Block factory = FactoryBlock();
            std::copy(stored_.begin() + 1, stored_.begin() + 4, factory.begin() + 1);
            SetStored(factory);
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace sim

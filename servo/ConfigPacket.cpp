/*
 * Builds, checks and sends configuration packets. Every mutator of a data byte ends in
 * UpdateChecksum, which sets byte 16 so that bytes 1..16 sum to 0 mod 256. HasValidChecksum tests
 * that sum on a received packet. SendPacket bit-reverses a copy before writing it.
 */
#include "ConfigPacket.h"

#include "device/ComDevice.h"

#include <cstring>
#include <numeric>

ConfigPacket::ConfigPacket(std::uint8_t checksum) : bytes_{} {
    bytes_[0] = kHeader;
    bytes_[kChecksumByte] = checksum;
}

void ConfigPacket::SetData(const ServoSettings& block) {
    // The block fills bytes 1..15, the command byte included, so SetCommand must come after
    // SetData.
    std::memcpy(&bytes_[1], block.Bytes(), sizeof(ServoSettings));
    UpdateChecksum();
}

void ConfigPacket::ClearCommand() {
    bytes_[kCommandByte] = 0;
    UpdateChecksum();
}

void ConfigPacket::SetCommandBit(int bit, bool value) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    if (value) {
        bytes_[kCommandByte] |= mask;
    } else {
        bytes_[kCommandByte] &= static_cast<std::uint8_t>(~mask);
    }
    UpdateChecksum();
}

void ConfigPacket::SetCommand(std::uint8_t command) {
    ClearCommand();
    // CommandDefaults 0x5D sets bits 0, 2, 3, 4 and 6.
    for (int bit : {0, 1, 2, 3, 4, 6}) {
        SetCommandBit(bit, (command >> bit & 1) != 0);
    }
}

bool ConfigPacket::HasValidChecksum() const {
    // The checksum byte is part of the sum, so the total is 0 mod 256 only when it matches the
    // data.
    const unsigned sum = std::accumulate(bytes_.begin() + 1, bytes_.end(), 0u);
    return (sum & 0xFF) == 0;
}

ServoSettings ConfigPacket::Data() const {
    ServoSettings block;
    std::memcpy(block.Bytes(), &bytes_[1], sizeof(ServoSettings));
    return block;
}

void ConfigPacket::UpdateChecksum() {
    const unsigned sum = std::accumulate(bytes_.begin() + 1, bytes_.begin() + kChecksumByte, 0u);
    // Data summing to 0x1234 has low byte 0x34 and gives checksum 0xCC; a low byte of 0 gives 0,
    // not 256.
    bytes_[kChecksumByte] = static_cast<std::uint8_t>((256u - (sum & 0xFF)) & 0xFF);
}

void ReverseBits(std::uint8_t* begin, std::uint8_t* end) {
    for (; begin != end; ++begin) {
        *begin = ReverseBits(*begin);
    }
}

void SendPacket(const ConfigPacket& packet, ComDevice& device) {
    ConfigPacket copy = packet;
    ReverseBits(copy.data(), copy.data() + ConfigPacket::kSize);
    device.Write(copy.data(), ConfigPacket::kSize);
}

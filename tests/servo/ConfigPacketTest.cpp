/*
 * Checks the 17-byte configuration packet: header F9 in byte 0, the 14 settings bytes in bytes 1
 * to 14, the command in byte 15 and a checksum in byte 16. Each byte goes on the wire with its bit
 * order reversed, so F9 is sent as 9F. The parameterised test sends a packet through the simulated
 * adapter, then compares both the logged wire bytes and their unreversed form. The plain tests
 * check that each setter keeps the checksum valid and that a direct byte edit does not.
 */
#include "servo/ConfigPacket.h"
#include "servo/ProgramableServo.h"
#include "support/AdapterFixture.h"

#include <gtest/gtest.h>

using namespace testing_sim;

namespace {

// Copies fourteen settings bytes into the settings' raw storage; they become packet bytes 1 to 14.
ServoSettings WorkedExample() {
    ServoSettings s;
    const auto bytes = Hex("00 01 02 03 0A 00 14 05 64 64 00 00 00 85");
    std::copy(bytes.begin(), bytes.end(), s.Bytes());
    return s;
}

struct PacketCase {
    const char* name;
    std::uint8_t command;
    const char* tailUnreversed; // bytes 14..16
    const char* tailOnWire;
    friend std::ostream& operator<<(std::ostream& out, const PacketCase& c) {
        return out << c.name;
    }
};

class WorkedExampleTest : public SimAdapterTest,
                          public ::testing::WithParamInterface<PacketCase> {};

// Each packet as the sequences send it, checked as the simulated adapter logged it.
TEST_P(WorkedExampleTest, PacketMatchesByteForByte) {
    const auto& c = GetParam();
    ConfigPacket packet;
    packet.SetData(WorkedExample());
    packet.SetCommand(c.command);
    SendPacket(packet, theAdapter);

    // Bytes 0 to 13 are the same for every command; each row's tail supplies bytes 14 to 16.
    const std::string head = "F9 00 01 02 03 0A 00 14 05 64 64 00 00 00 ";
    const std::string wireHead = "9F 00 80 40 C0 50 00 28 A0 26 26 00 00 00 ";
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].bytes, Hex(wireHead + c.tailOnWire));
    EXPECT_EQ(Unreversed(packets[0].bytes), Hex(head + c.tailUnreversed));
    // Sending leaves the packet itself unreversed.
    EXPECT_EQ(std::vector<std::uint8_t>(packet.data(), packet.data() + 17),
              Hex(head + c.tailUnreversed));
}

// In every row, command plus checksum is 0x8A (for example 05 + 85 and 5D + 2D). So with the same
// data, a change of command moves the checksum by the opposite amount.
INSTANTIATE_TEST_SUITE_P(
    SixCommands, WorkedExampleTest,
    ::testing::Values(PacketCase{"ReadById", CommandReadById, "85 05 85", "A1 A0 A1"},
                      PacketCase{"ReadAnyId", CommandReadAnyId, "85 07 83", "A1 E0 C1"},
                      PacketCase{"Write", CommandWrite, "85 0D 7D", "A1 B0 BE"},
                      PacketCase{"Apply", CommandApply, "85 01 89", "A1 80 91"},
                      PacketCase{"Defaults", CommandDefaults, "85 5D 2D", "A1 BA B4"},
                      PacketCase{"None", CommandNone, "85 00 8A", "A1 00 51"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimAdapterTest, AllZeroReadRequestGoesOnTheWireAsDocumented) {
    sim_set_line_time(0);
    sim_set_read_timeout_cap_ms(10);
    // The simulated servo is given an id other than the all-zero one the request carries, so the
    // read must fail after exactly one packet is sent.
    sim_set_servo_id(1, 0x0203);
    ProgramableServo servo(theAdapter);
    EXPECT_THROW(servo.ReadSettings(false), Dovan::ReadError) << "no servo has ID 0/0";
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].bytes, Hex("9F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 A0 DF"));
    // Unreversed, the wire bytes A0 and DF are the command 05 and the checksum FB.
    EXPECT_EQ(Unreversed(packets[0].bytes)[16], 0xFB);
}

TEST(ConfigPacket, AnyIdDiffersOnlyInCommandAndChecksum) {
    ConfigPacket byId, anyId;
    byId.SetData(WorkedExample());
    anyId.SetData(WorkedExample());
    byId.SetCommand(CommandReadById);
    anyId.SetCommand(CommandReadAnyId);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(byId[i], anyId[i]) << "byte " << i;
    }
    EXPECT_EQ(anyId[15], 0x07);
    // ReadAnyId's command is 2 above ReadById's, so its checksum is 2 below: 0x85 − 0x83 = 2.
    EXPECT_EQ(static_cast<std::uint8_t>(byId[16] - anyId[16]), 2);
}

TEST(ConfigPacket, CommandBitsFiveAndSevenAreNeverSent) {
    ConfigPacket p;
    p.SetCommand(0xFF);
    // Clearing bit 5 (0x20) and bit 7 (0x80) from 0xFF leaves 0x5F, and the checksum is recomputed
    // for that value.
    EXPECT_EQ(p[15], 0x5F);
    EXPECT_TRUE(p.HasValidChecksum());
}

TEST(ConfigPacket, EveryChangeKeepsTheChecksumValid) {
    ConfigPacket p;
    p.SetData(WorkedExample());
    EXPECT_TRUE(p.HasValidChecksum());
    p.SetCommandBit(3, true);
    EXPECT_TRUE(p.HasValidChecksum());
    p.ClearCommand();
    EXPECT_TRUE(p.HasValidChecksum());
    // Changing a byte directly bypasses the setters, so the stored checksum no longer matches.
    p[5] ^= 1;
    EXPECT_FALSE(p.HasValidChecksum());
}

TEST(ConfigPacket, NewPacketHasHeaderAndZeroData) {
    ConfigPacket p(0x33);
    EXPECT_EQ(p[0], 0xF9);
    for (size_t i = 1; i < 16; ++i) {
        EXPECT_EQ(p[i], 0);
    }
    // The constructor's argument is stored in byte 16 as given.
    EXPECT_EQ(p[16], 0x33) << "construction does not compute the checksum";
}

TEST(ConfigPacket, ReverseBits) {
    EXPECT_EQ(ReverseBits(std::uint8_t{0xF9}), 0x9F);
    EXPECT_EQ(ReverseBits(std::uint8_t{0x01}), 0x80);
    EXPECT_EQ(ReverseBits(std::uint8_t{0x0A}), 0x50);
    // Reversing twice must restore each of the 256 byte values.
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(ReverseBits(ReverseBits(byte)), byte);
    }
}

} // namespace

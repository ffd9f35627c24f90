/*
 * Checks how ProgramableServo exchanges configuration packets with the simulated servo: reading,
 * verified writing, restoring defaults and applying settings. Most tests run over each link from
 * AllLinks, and a few run on the simulated library alone. Each test drives the servo through
 * theAdapter, then inspects the simulation's packet log, comparing byte 15 of each unreversed
 * packet with the Command constants, and, on the library link, the recorded driver calls. Fault
 * switches such as sim_set_corrupt_replies and sim_set_servo_silent make replies bad or absent,
 * and the tests check which exception follows and that servo.settings and servo.recall keep their
 * values when an exchange fails.
 */
#include "servo/ProgramableServo.h"
#include "servo/CompatibilityError.h"
#include "support/AdapterFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace testing_sim;

namespace {

// Copies a raw block over the settings' byte view from its start; std::copy does not bound the
// destination, so the block must be no longer than the settings' bytes.
ServoSettings BlockOf(const Block& bytes) {
    ServoSettings s;
    std::copy(bytes.begin(), bytes.end(), s.Bytes());
    return s;
}

// Takes exactly the 15 bytes whose layout ServoSettingsTest pins, so a reply's data can be
// compared with ServoBlock() as a whole.
Block BytesOf(const ServoSettings& s) {
    return Block(s.Bytes(), s.Bytes() + 15);
}

// The exchanges over a link: each link in a table, or the simulated library alone.
template <typename Fixture> class ServoExchange : public Fixture {
protected:
    // The simulated servo and the record in servo.settings start with the same first id (1) and
    // second id word (0x0203), so reads by id and the check before a write match unless a test
    // changes one side.
    void SetUp() override {
        Fixture::SetUp();
        sim_set_read_timeout_cap_ms(30);
        sim_set_servo_id(1, 0x0203);
        servo.settings.idByte = 1;
        servo.settings.SetIdWord(0x0203);
    }
    // Only the simulated driver records its calls.
    bool CallsRecorded() const { return this->link.Kind() == Link::library; }

    // Built on the shared theAdapter, which the fixture's SetUp opens on the link under test
    // before any test body runs.
    ProgramableServo servo{theAdapter};
};

using ServoExchangeTest = ServoExchange<LinkedAdapterTest>;
using ServoExchangeOnLibraryTest = ServoExchange<SimAdapterTest>;

// On the library link the calls come in order: a purge, a 17-byte request written, then two
// 17-byte reads, the first taking back the echo of the request and the second the servo's reply.
TEST_P(ServoExchangeTest, ReadPurgesThenSendsThenDiscardsTheEchoThenReadsTheReply) {
    const ConfigPacket reply = servo.ReadSettings(false);
    if (CallsRecorded()) {
        EXPECT_EQ(CallsOf({"FT_Purge", "FT_Write", "FT_Read"}),
                  (std::vector<std::string>{"FT_Purge(1)", "FT_Write(17)", "FT_Read(17)",
                                            "FT_Read(17)"}));
    }
    EXPECT_EQ(BytesOf(reply.Data()), ServoBlock());
    EXPECT_EQ(Unreversed(Packets()[0].bytes)[15], CommandReadById);
}

// With true the request carries the any-id command, and the reply is returned without being copied
// into servo.settings.
TEST_P(ServoExchangeTest, ReadLeavesTheRecordAlone) {
    const ServoSettings before = servo.settings;
    servo.ReadSettings(true);
    EXPECT_EQ(servo.settings, before);
    EXPECT_EQ(Unreversed(Packets()[0].bytes)[15], CommandReadAnyId);
}

// Corruption mode 2 changes the reply's first byte away from 0xF9 but keeps its checksum valid;
// the read still accepts it and the data still matches the servo's block.
TEST_P(ServoExchangeTest, ReplyWithWrongHeaderButGoodChecksumIsAccepted) {
    sim_set_corrupt_replies(2);
    const ConfigPacket reply = servo.ReadSettings(false);
    EXPECT_NE(reply[0], 0xF9);
    EXPECT_EQ(BytesOf(reply.Data()), ServoBlock());
}

// Mode 1 breaks the checksum; mode 0 is set again before the servo goes silent, so the second
// ReadError comes from silence alone.
TEST_P(ServoExchangeTest, BadChecksumOrSilenceIsAReadError) {
    sim_set_corrupt_replies(1);
    EXPECT_THROW(servo.ReadSettings(false), Dovan::ReadError);
    sim_set_corrupt_replies(0);
    sim_set_servo_silent(-1);
    EXPECT_THROW(servo.ReadSettings(false), Dovan::ReadError);
}

// A device that is not the adapter: records what it is asked to write.
class OtherDevice : public ComDevice {
public:
    void Open() override {}
    void Close() override {}
    void Read(void*, std::uint32_t) override {}
    // Counts every write, so the test can tell whether any packet reached this device.
    void Write(const void*, std::uint32_t) override { ++writes; }
    int writes = 0;
};

// Reading and writing need the device to be the adapter and throw std::bad_cast before anything is
// written, while ApplySettings only sends, so exactly one write reaches the plain device.
TEST(ProgramableServoOnOtherDevice, ReadsFailWithBadCastBeforeAnythingIsSent) {
    OtherDevice device;
    ProgramableServo servo(device);
    EXPECT_THROW(servo.ReadSettings(false), std::bad_cast);
    EXPECT_THROW(servo.WriteSettings(), std::bad_cast);
    EXPECT_EQ(device.writes, 0);
    servo.ApplySettings();
    EXPECT_EQ(device.writes, 1) << "packets without a read still go out";
}

// The servo's first id becomes 2 while the record keeps 1: WriteSettings reads first, sees the
// mismatch and throws CompatibilityError, so only the read request goes out and the record is
// untouched.
TEST_P(ServoExchangeTest, WriteToAServoWithAnotherFirstIdIsIncompatible) {
    sim_set_servo_id(2, 0x0203);
    const ServoSettings before = servo.settings;
    try {
        servo.WriteSettings();
        FAIL() << "no exception";
    } catch (const CompatibilityError& e) {
        EXPECT_STREQ(e.what(), "");
    }
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 1u) << "one read request and no write packet";
    EXPECT_EQ(Unreversed(packets[0].bytes)[15], CommandReadById);
    EXPECT_EQ(servo.settings, before);
}

// Expects read, write, read-back; on the library link the read-back follows the write by at least
// 500 ms. Afterwards the servo's byte 4 is 33, and both settings and recall equal the servo's
// block.
TEST_P(ServoExchangeTest, WriteStoresAndVerifiesWithAPauseBeforeTheReadBack) {
    ServoSettings wanted = BlockOf(ServoBlock());
    wanted.deadBand = 33;
    wanted.speed = 7;
    servo.settings = wanted;
    servo.WriteSettings();

    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(Unreversed(packets[0].bytes)[15], CommandReadById);
    EXPECT_EQ(Unreversed(packets[1].bytes)[15], CommandWrite);
    EXPECT_EQ(Unreversed(packets[2].bytes)[15], CommandReadById);
    if (link.WriteTimesExact()) {
        EXPECT_GE(packets[2].timeNs - packets[1].timeNs, 500'000'000);
    }

    EXPECT_EQ(ServoBlock()[4], 33);
    EXPECT_EQ(servo.settings, BlockOf(ServoBlock()));
    EXPECT_EQ(servo.recall, servo.settings);
}

// The servo's own word is 0x4242 while the record says 0x0203; the write packet carries 0x42 0x42
// in bytes 3 and 4, so the read-back cannot match the record and WriteError is thrown.
TEST_P(ServoExchangeTest, WriteCarriesTheServosOwnSecondIdAndFailsTheCompareOnIt) {
    sim_set_servo_id(1, 0x4242);
    sim_set_answer_any_id_word(1);
    servo.settings = BlockOf(ServoBlock());
    servo.settings.SetIdWord(0x0203);
    const ServoSettings before = servo.settings;
    const ServoSettings recallBefore = servo.recall;

    EXPECT_THROW(servo.WriteSettings(), Dovan::WriteError);
    const auto write = Unreversed(Packets().at(1).bytes);
    EXPECT_EQ(write[15], CommandWrite);
    EXPECT_EQ(write[3], 0x42);
    EXPECT_EQ(write[4], 0x42);
    EXPECT_EQ(servo.settings, before) << "a failed verify leaves the record unchanged";
    EXPECT_EQ(servo.recall, recallBefore);
}

TEST_P(ServoExchangeTest, ReadBackThatDiffersIsAWriteError) {
    servo.settings = BlockOf(ServoBlock());
    servo.settings.deadBand = 50;
    // The servo takes the write, but the read-back reports a byte that is not what was sent.
    servo.settings.command = static_cast<std::uint8_t>(ServoBlock()[14] ^ 1);
    const ServoSettings before = servo.settings;
    EXPECT_THROW(servo.WriteSettings(), Dovan::WriteError);
    EXPECT_EQ(servo.settings, before);
}

TEST_P(ServoExchangeTest, RestoreDefaultsSendsTwoPacketsWithTheSameDataAPauseApart) {
    servo.settings = BlockOf(ServoBlock());
    servo.RestoreDefaults();
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 2u);
    const auto first = Unreversed(packets[0].bytes);
    const auto second = Unreversed(packets[1].bytes);
    EXPECT_EQ(first[15], CommandDefaults);
    EXPECT_EQ(second[15], CommandNone);
    // Bytes 1 through 14 of the two packets must be equal; only the command byte differs.
    EXPECT_TRUE(std::equal(first.begin() + 1, first.begin() + 15, second.begin() + 1));
    if (link.WriteTimesExact()) {
        // On the library link the two packets must be at least 100 ms apart.
        EXPECT_GE(packets[1].timeNs - packets[0].timeNs, 100'000'000);
    }
    if (CallsRecorded()) {
        EXPECT_TRUE(CallsOf({"FT_Read"}).empty()) << "no reply is read";
    }
}

// Apply sends one packet and the servo's live block takes boost 9 at byte 5, with no read or
// purge.
TEST_P(ServoExchangeTest, ApplySendsOnePacketAndReadsNothing) {
    servo.settings = BlockOf(ServoBlock());
    servo.settings.boost = 9;
    servo.ApplySettings();
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(Unreversed(packets[0].bytes)[15], CommandApply);
    EXPECT_EQ(ServoLiveBlock()[5], 9);
    if (CallsRecorded()) {
        EXPECT_TRUE(CallsOf({"FT_Read", "FT_Purge"}).empty());
    }
}

// Failures of one driver entry, which a serial port cannot have alone.
TEST_F(ServoExchangeOnLibraryTest, FailedWriteOfARequestLeavesTheRecordUnchanged) {
    // A failed driver write makes WriteSettings throw WriteError and leave the record as it was; a
    // failed purge makes ReadSettings throw ConnectionError, and the log still holds one packet
    // after both calls.
    const ServoSettings before = servo.settings;
    sim_fail("FT_Write", 0, 1);
    EXPECT_THROW(servo.WriteSettings(), Dovan::WriteError);
    EXPECT_EQ(servo.settings, before);
    sim_fail("FT_Purge", 0, 1);
    EXPECT_THROW(servo.ReadSettings(false), Dovan::ConnectionError);
    EXPECT_TRUE(Packets().size() == 1u) << "a failed purge sends nothing";
}

// Every TEST_P of ServoExchangeTest runs once per link, named by LinkName.
INSTANTIATE_TEST_SUITE_P(Links, ServoExchangeTest, AllLinks(),
                         LinkName);

} // namespace

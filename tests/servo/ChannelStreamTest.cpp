/*
 * Checks how sixteen analog channels and two digital switches are packed into a 25-byte frame, how
 * the shared channel state maps writes onto them, and how the timed stream sends those frames
 * through the adapter. PackFrame reads atomic arrays shaped like the shared state, so the helper
 * copies plain values into such arrays first. The stream tests run once per link kind and read
 * back the frames the simulated adapter logged. theChannelState is global, so its values and timer
 * carry over between tests. positionTimer is nonzero while a stream runs and zero after
 * StopChannelStream.
 */
#include "servo/ChannelStream.h"
#include "servo/ChannelState.h"
#include "support/AdapterFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace testing_sim;

namespace {

using Values = std::vector<std::uint16_t>;

// values must hold at least 16 entries; only the first 16 are used.
std::vector<std::uint8_t> Pack(const Values& values, std::uint8_t dg1, std::uint8_t dg2) {
    std::array<std::atomic<std::uint16_t>, 16> channels{};
    std::array<std::atomic<std::uint8_t>, 2> digital{};
    for (size_t i = 0; i < 16; ++i) {
        channels[i] = values[i];
    }
    digital[0] = dg1;
    digital[1] = dg2;
    ChannelFrame frame;
    PackFrame(channels, digital, frame);
    return {frame.bytes.begin(), frame.bytes.end()};
}

// Takes the list by value, so one shared base list can be altered for a single case without
// changing it.
Values With(Values values, size_t index, std::uint16_t value) {
    values[index] = value;
    return values;
}

const std::string kAll1023 =
    "0F FF FB DF FF FE F7 BF FF FD EF 7F FF FB DF FF FE F7 BF FF FD EF 7F 03 00";

// Each byte is written with a leading space, so the result can follow another byte directly. The
// header plus Zeros(24) makes a 25-byte frame.
std::string Zeros(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += " 00";
    }
    return text;
}

struct FrameCase {
    const char* name;
    Values channels;
    std::uint8_t dg1, dg2;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, PacksByteForByte) {
    const auto& c = GetParam();
    EXPECT_EQ(Pack(c.channels, c.dg1, c.dg2), Hex(c.expected));
}

// Value 2048 packs like 0 because only 11 bits per channel are kept. A digital value of 2 sets the
// same bit as 1, as the matching tails of Channel1FullDg1 and DigitalTwoIsOn show. In
// Channel1At1024 only the first four bytes change: substr(11) skips those four bytes (three
// characters each, less the absent leading space).
INSTANTIATE_TEST_SUITE_P(
    Documented, FrameTest,
    ::testing::Values(
        FrameCase{"All1023DigitalOn", Values(16, 1023), 1, 1, kAll1023},
        FrameCase{"AllZero", Values(16, 0), 0, 0, "0F" + Zeros(24)},
        FrameCase{"Channel1FullDg1", With(Values(16, 0), 0, 2047), 1, 0,
                  "0F FF 07" + Zeros(20) + " 01 00"},
        FrameCase{"Channel1At1024", With(Values(16, 1023), 0, 1024), 1, 1,
                  "0F 00 FC DF" + kAll1023.substr(11)},
        FrameCase{"ElevenBitsOnly", With(Values(16, 0), 0, 2048), 0, 0, "0F" + Zeros(24)},
        FrameCase{"DigitalTwoIsOn", Values(16, 0), 2, 0, "0F" + Zeros(22) + " 01 00"}),
    [](const auto& param) { return std::string(param.param.name); });

// Indices 16 and 17 go to the digital switches, which turn on at 1023 or more and off below that.
// Lower indices store the value unchanged.
TEST(ChannelState, DigitalChannelsSwitchOnFrom1023) {
    theChannelState.SetChannel(16, 1023);
    EXPECT_EQ(theChannelState.digital[0], 1);
    theChannelState.SetChannel(16, 1022);
    EXPECT_EQ(theChannelState.digital[0], 0);
    theChannelState.SetChannel(17, 2047);
    EXPECT_EQ(theChannelState.digital[1], 1);
    theChannelState.SetChannel(4, 77);
    EXPECT_EQ(theChannelState.channels[4], 77);
}

using ChannelStreamTest = LinkedAdapterTest;
using ChannelStreamOnLibraryTest = SimAdapterTest;

TEST_P(ChannelStreamTest, StartWhileRunningKeepsOneTimerAndStopIsHarmless) {
    // Stopping a stream that is not running leaves the timer at zero, and the stop can be
    // repeated.
    StopChannelStream();
    EXPECT_EQ(theChannelState.positionTimer, 0u);
    StopChannelStream();
    EXPECT_EQ(theChannelState.positionTimer, 0u);

    StartChannelStream();
    const auto timer = theChannelState.positionTimer;
    EXPECT_NE(timer, 0u);
    // A second start keeps the running timer instead of creating another one.
    StartChannelStream();
    EXPECT_EQ(theChannelState.positionTimer, timer);
    StopChannelStream();
    EXPECT_EQ(theChannelState.positionTimer, 0u);

    // Once stopped, no frame follows.
    const auto frames = Frames().size();
    // Waiting after the stop catches a timer that still fires; the frame count must not grow.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(Frames().size(), frames);
}

TEST_P(ChannelStreamTest, RunningStreamWritesFramesOfTheCurrentValues) {
    for (int i = 0; i < 16; ++i) {
        // All eighteen inputs at 1023 make every frame equal the all-1023 frame.
        theChannelState.SetChannel(i, 1023);
    }
    theChannelState.SetChannel(16, 1023);
    theChannelState.SetChannel(17, 1023);
    StartChannelStream();
    std::this_thread::sleep_for(std::chrono::milliseconds(280));
    StopChannelStream();
    const auto frames = Frames();
    ASSERT_GE(frames.size(), 3u);
    for (const auto& f : frames) {
        EXPECT_EQ(f.bytes, Hex(kAll1023));
        EXPECT_TRUE(f.succeeded);
    }
    // In the order written; the serial line's side may take two at once.
    for (size_t i = 1; i < frames.size(); ++i) {
        // Links without exact write times may record two frames with the same stamp, so equal
        // stamps are allowed there.
        if (link.WriteTimesExact()) {
            EXPECT_GT(frames[i].timeNs, frames[i - 1].timeNs);
        } else {
            EXPECT_GE(frames[i].timeNs, frames[i - 1].timeNs);
        }
    }
}

// A failure of the driver's write alone, which a serial port cannot have.
TEST_F(ChannelStreamOnLibraryTest, AFailedWriteDropsOneFrameAndTheStreamGoesOn) {
    // Only the frame hit by the injected failure is expected to fail; the frames before and after
    // it succeed.
    sim_fail("FT_Write", 1, 1);
    StartChannelStream();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto frames = Frames();
    // The timer is read before stopping, to show the failure did not end the stream.
    EXPECT_NE(theChannelState.positionTimer, 0u);
    StopChannelStream();
    ASSERT_GE(frames.size(), 4u);
    EXPECT_TRUE(frames[0].succeeded);
    EXPECT_FALSE(frames[1].succeeded);
    EXPECT_TRUE(frames[2].succeeded);
    EXPECT_TRUE(frames.back().succeeded);
}

TEST_P(ChannelStreamTest, UnpluggedAdapterNeitherCrashesNorStopsTheStream) {
    StartChannelStream();
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    sim_unplug();
    const auto before = Frames().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_NE(theChannelState.positionTimer, 0u);
    // Only the library link logs writes to an unplugged adapter, so the count is compared only
    // there.
    if (link.Kind() == Link::library) {
        // The simulated driver logs the failed writes too: the timer keeps trying.
        EXPECT_GT(Frames().size(), before);
    }
    // Once the adapter is back and opened again, as Connect does with the stream stopped, the
    // frames reach the servo again.
    StopChannelStream();
    // The stream is stopped before the adapter is reopened and then started again, in the same
    // order Connect uses.
    sim_replug();
    theAdapter.ReopenAfterFailure();
    const auto replugged = Frames().size();
    StartChannelStream();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    StopChannelStream();
    const auto frames = Frames();
    ASSERT_GT(frames.size(), replugged);
    EXPECT_TRUE(frames.back().succeeded);
}

// Each TEST_P above runs once per link from AllLinks, named by LinkName.
INSTANTIATE_TEST_SUITE_P(Links, ChannelStreamTest, AllLinks(),
                         LinkName);

} // namespace

/*
 * Tests the Dovan adapter against a simulated driver library, which the sim_* functions steer
 * (fail a named entry, unplug and replug, cap read time-outs, set the line's time) and read back
 * through a call log, the device's open state and a collision count. Each fixture resets the
 * simulation, binds the library with Initialize and then clears the logs, so Calls() and CallsOf()
 * hold only what the test's own steps asked of the library. The cases check the open sequence and
 * where it stops, which error each failing call gives, the simulated line's bookkeeping of
 * exchanges, and when ReopenAfterFailure opens the adapter again.
 */
#include "device/Dovan.h"
#include "support/AdapterLinks.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_sim;

namespace {

// The exact log, in order, of the calls Open makes on a present adapter; the failing-step loop
// fails each entry in turn, and the reopen cases expect this list preceded by one
// FT_Close(handle).
const std::vector<std::string> kOpenCalls = {"FT_ListDevices(0,0x40000002)", "FT_Open(0)",
                                             "FT_SetBaudRate(9600)", "FT_SetTimeouts(1000,1000)",
                                             "FT_SetDataCharacteristics(8,2,2)"};

class DovanTest : public ::testing::Test {
protected:
    // The reset comes before Initialize so nothing from an earlier test reaches it; the logs are
    // cleared after it because Initialize itself makes one FT_ListDevices call, which would
    // otherwise head every Calls().
    void SetUp() override {
        sim_reset();
        adapter.Initialize();
        sim_clear_logs();
    }
    // Declared before adapter, so it is constructed before the adapter and destroyed after it.
    LinkUnderTest link; // the library, and no serial port of this machine
    Dovan adapter;
};

TEST_F(DovanTest, OpenMakesItsFiveCallsInOrder) {
    adapter.Open();
    EXPECT_EQ(Calls(), kOpenCalls);
    EXPECT_NE(adapter.driver.handle, nullptr);
    EXPECT_EQ(sim_is_open(), 1);
}

// A failure at each step gives OpenError; once FT_Open has succeeded the handle stays stored
// and a later Close releases it.
TEST_F(DovanTest, OpenFailsAtEachStep) {
    // Each step gets a fresh simulation and a fresh Dovan, so the failure injected in one step
    // can't reach the next.
    for (size_t step = 0; step < kOpenCalls.size(); ++step) {
        SCOPED_TRACE(kOpenCalls[step]);
        sim_reset();
        Dovan d;
        d.Initialize();
        sim_clear_logs(); // Initialize asked whether the library lists an adapter
        // The entry's name is the logged call up to its '(', e.g. "FT_SetBaudRate(9600)" gives
        // "FT_SetBaudRate".
        const std::string entry = kOpenCalls[step].substr(0, kOpenCalls[step].find('('));
        sim_fail(entry.c_str(), 0, -1);
        EXPECT_THROW(d.Open(), Dovan::OpenError);
        const auto calls = Calls();
        // Failing FT_SetBaudRate at step 2, say, logs exactly three calls: FT_ListDevices, FT_Open
        // and FT_SetBaudRate.
        ASSERT_EQ(calls.size(), step + 1) << "stops at the first failure";
        EXPECT_EQ(calls.back(), kOpenCalls[step]);
        // Steps 0 and 1 fail at or before FT_Open, so there is no handle; from step 2 on FT_Open
        // has succeeded and its handle stays stored and the device open until Close.
        const bool handleObtained = step >= 2;
        EXPECT_EQ(d.driver.handle != nullptr, handleObtained);
        EXPECT_EQ(sim_is_open(), handleObtained ? 1 : 0);
        d.Close();
        EXPECT_EQ(sim_is_open(), 0);
        EXPECT_EQ(d.driver.handle, nullptr);
    }
}

// With no device present, Open fails while listing and never reaches FT_Open.
TEST_F(DovanTest, NoDeviceFailsWithoutCallingOpen) {
    sim_set_device_present(0);
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
    EXPECT_TRUE(CallsOf({"FT_Open"}).empty());
}

// The first Close leaves a null handle, and the second still calls FT_Close with it without
// throwing.
TEST_F(DovanTest, SecondCloseHandsTheNullHandleToTheDriver) {
    adapter.Open();
    adapter.Close();
    EXPECT_NO_THROW(adapter.Close());
    EXPECT_EQ(CallsOf({"FT_Close"}),
              (std::vector<std::string>{"FT_Close(handle)", "FT_Close(null)"}));
}

TEST_F(DovanTest, ReadThatTimesOutReturnsNormallyWithBufferUntouched) {
    adapter.Open();
    // Keeps the 1000 ms read time-out short; a read with nothing to receive returns without
    // throwing and writes nothing into the buffer.
    sim_set_read_timeout_cap_ms(20);
    std::uint8_t buffer[4] = {1, 2, 3, 4};
    EXPECT_NO_THROW(adapter.Read(buffer, 4));
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[3], 4);
}

TEST_F(DovanTest, WriteIsEchoedByTheLine) {
    adapter.Open();
    sim_set_line_time(0);
    const std::uint8_t out[3] = {0x12, 0x34, 0x56};
    // The simulated line echoes what is written, so the next read returns the same three bytes.
    adapter.Write(out, 3);
    std::uint8_t in[3] = {};
    adapter.Read(in, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(in, in + 3), std::vector<std::uint8_t>(out, out + 3));
}

// Each operation's failure maps to its own error type; a failed purge gives ConnectionError
// itself, which the typeid check tells apart from the derived types.
TEST_F(DovanTest, DriverFailuresBecomeTheirOwnErrors) {
    adapter.Open();
    std::uint8_t buffer[2] = {};
    sim_fail("FT_Read", 0, 1);
    EXPECT_THROW(adapter.Read(buffer, 2), Dovan::ReadError);
    sim_fail("FT_Write", 0, 1);
    EXPECT_THROW(adapter.Write(buffer, 2), Dovan::WriteError);
    sim_fail("FT_Purge", 0, 1);
    try {
        adapter.PurgeReceiveBuffer();
        FAIL() << "no exception";
    } catch (const Dovan::ConnectionError& e) {
        EXPECT_EQ(typeid(e), typeid(Dovan::ConnectionError)) << "a plain ConnectionError";
    }
    EXPECT_EQ(CallsOf({"FT_Purge"}), std::vector<std::string>{"FT_Purge(1)"})
        << "the receive side only";
}

// The simulated line's own checks, which the soak test relies on.
TEST_F(DovanTest, SimulatedLineCountsFramesWrittenInsideAnExchange) {
    // A frame written after the 17-byte request and before its two 17-byte reads counts as one
    // collision; the counts go 0 before the request, 1 inside the exchange, and stay 1 after both
    // reads.
    adapter.Open();
    sim_set_line_time(0);
    sim_set_read_timeout_cap_ms(5);
    const auto request = Hex("9F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 A0 DF");
    const std::vector<std::uint8_t> frame(25, 0);
    std::uint8_t buffer[17];
    adapter.Write(frame.data(), 25);
    EXPECT_EQ(sim_collisions(), 0);
    adapter.Write(request.data(), 17);
    adapter.Write(frame.data(), 25); // between the request and its reads
    EXPECT_EQ(sim_collisions(), 1);
    adapter.Read(buffer, 17);
    adapter.Read(buffer, 17);
    adapter.Write(frame.data(), 25); // after them
    EXPECT_EQ(sim_collisions(), 1);
}

// A packet of the given command as it travels: bit-reversed, checksum left out.
std::vector<std::uint8_t> PacketOnWire(std::uint8_t command) {
    std::vector<std::uint8_t> packet(17, 0);
    packet[0] = 0xF9;
    packet[15] = command;
    return Unreversed(packet);
}

// An exchange that the tool gave up at a failed call is over: the stream that resumes after it
// writes no frame inside an exchange.
TEST_F(DovanTest, SimulatedLineEndsAnExchangeAtTheFirstFailedCall) {
    struct Case {
        const char* name;
        std::uint8_t command;
        void (*fail)(Dovan&);
        int collisions;
    };
    // Only the first case, where nothing fails, counts the frame written after the packet; a
    // failed purge or read, an unplug, or a close and reopen each ends the exchange, so the count
    // stays 0.
    const Case cases[] = {
        {"nothing fails after a write packet", 0x0D, [](Dovan&) {}, 1},
        {"the read-back's purge fails after a write packet", 0x0D,
         [](Dovan& a) {
             sim_fail("FT_Purge", 0, 1);
             EXPECT_THROW(a.PurgeReceiveBuffer(), Dovan::ConnectionError);
         },
         0},
        {"unplugged before the read after the default packets", 0x00,
         [](Dovan& a) {
             sim_unplug();
             EXPECT_THROW(a.PurgeReceiveBuffer(), Dovan::ConnectionError);
         },
         0},
        {"a read request's read fails", 0x07,
         [](Dovan& a) {
             std::uint8_t buffer[17];
             sim_fail("FT_Read", 0, 1);
             EXPECT_THROW(a.Read(buffer, 17), Dovan::ReadError);
         },
         0},
        {"the adapter is closed and opened again", 0x5D,
         [](Dovan& a) {
             a.Close();
             a.Open();
         },
         0},
    };
    const std::vector<std::uint8_t> frame(25, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim_reset();
        sim_set_line_time(0);
        Dovan d;
        d.Initialize();
        d.Open();
        const auto packet = PacketOnWire(c.command);
        d.Write(packet.data(), 17);
        c.fail(d);
        // In the unplug case the write throws, and catching it lets the collision count still be
        // checked.
        try {
            d.Write(frame.data(), 25);
        } catch (const Dovan::WriteError&) {
            // Unplugged: the frame is dropped, as the stream drops it.
        }
        EXPECT_EQ(sim_collisions(), c.collisions);
        d.Close();
    }
}

// After an unplug the old handle keeps failing even once the device is back; only Close followed
// by Open obtains a working handle.
TEST_F(DovanTest, UnpluggedHandleStaysDeadAndAReplugOpensAgain) {
    adapter.Open();
    sim_unplug();
    std::uint8_t buffer[2] = {};
    EXPECT_THROW(adapter.Write(buffer, 2), Dovan::WriteError);
    EXPECT_THROW(adapter.Read(buffer, 2), Dovan::ReadError);
    sim_replug();
    EXPECT_THROW(adapter.Write(buffer, 2), Dovan::WriteError) << "the old handle stays dead";
    adapter.Close();
    adapter.Open();
    EXPECT_NO_THROW(adapter.Write(buffer, 2));
}

// Repeats the fixture's setup without clearing the logs, so the single FT_ListDevices that
// Initialize makes can be seen, along with the module it keeps bound.
TEST_F(DovanTest, InitializeBindsTheLibraryThatListsAnAdapter) {
    sim_reset();
    Dovan d;
    d.Initialize();
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("FT_ListDevices(", 0), 0u);
    EXPECT_NE(calls[0].find(",0x80000000)"), std::string::npos)
        << "it asks how many adapters the library lists";
    EXPECT_NE(d.driver.module, nullptr);
    d.Open();
    EXPECT_EQ(sim_is_open(), 1);
    d.Close();
}

// With the last call successful, ReopenAfterFailure makes no library call at all.
TEST_F(DovanTest, ReopenAfterFailureLeavesAWorkingAdapterAlone) {
    adapter.Open();
    sim_clear_logs();
    adapter.ReopenAfterFailure();
    EXPECT_TRUE(Calls().empty());
    // A read that its time-out ends early is no failure either.
    sim_set_read_timeout_cap_ms(5);
    std::uint8_t buffer[4] = {};
    adapter.Read(buffer, 4);
    sim_clear_logs();
    adapter.ReopenAfterFailure();
    EXPECT_TRUE(Calls().empty());
}

// After each kind of failure, ReopenAfterFailure closes the stored handle and repeats the
// five-call open; in the half-way case FT_Open had already succeeded, so there is still a handle
// for FT_Close to release.
TEST_F(DovanTest, ReopenAfterFailureOpensAnAdapterThatFailedAgain) {
    struct Case {
        const char* name;
        void (*fail)(Dovan&);
    };
    const Case cases[] = {
        {"a read",
         [](Dovan& a) {
             sim_fail("FT_Read", 0, 1);
             std::uint8_t buffer[2];
             EXPECT_THROW(a.Read(buffer, 2), Dovan::ReadError);
         }},
        {"a write",
         [](Dovan& a) {
             sim_fail("FT_Write", 0, 1);
             const std::uint8_t frame[25] = {0x0F};
             EXPECT_THROW(a.Write(frame, 25), Dovan::WriteError);
         }},
        {"the purge",
         [](Dovan& a) {
             sim_fail("FT_Purge", 0, 1);
             EXPECT_THROW(a.PurgeReceiveBuffer(), Dovan::ConnectionError);
         }},
        {"an open that stopped half way",
         [](Dovan& a) {
             a.Close();
             sim_fail("FT_SetTimeouts", 0, 1);
             EXPECT_THROW(a.Open(), Dovan::OpenError);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim_reset();
        Dovan d;
        d.Initialize();
        d.Open();
        c.fail(d);
        sim_clear_logs();
        d.ReopenAfterFailure();
        // Expected log: FT_Close(handle) followed by the five open calls.
        auto expected = kOpenCalls;
        expected.insert(expected.begin(), "FT_Close(handle)");
        EXPECT_EQ(Calls(), expected);
        sim_clear_logs();
        d.ReopenAfterFailure();
        EXPECT_TRUE(Calls().empty()) << "once is enough";
        d.Close();
    }
}

// While unplugged, each ReopenAfterFailure throws OpenError and the failure stays pending, so the
// call after the replug opens the adapter.
TEST_F(DovanTest, UnpluggedAdapterIsOpenedAgainOnceItIsBack) {
    adapter.Open();
    sim_unplug();
    std::uint8_t buffer[2] = {};
    EXPECT_THROW(adapter.Write(buffer, 2), Dovan::WriteError);
    EXPECT_THROW(adapter.ReopenAfterFailure(), Dovan::OpenError) << "not back yet";
    EXPECT_THROW(adapter.ReopenAfterFailure(), Dovan::OpenError) << "tried again, still not back";
    sim_replug();
    EXPECT_NO_THROW(adapter.ReopenAfterFailure());
    EXPECT_NO_THROW(adapter.Write(buffer, 2));
    EXPECT_EQ(sim_is_open(), 1);
}

// Without Initialize no library is bound, yet each operation throws its own error type and Close
// throws nothing.
TEST(DovanUnbound, OperationsBeforeInitializeThrowTheirOwnErrors) {
    Dovan d;
    std::uint8_t buffer[2] = {};
    EXPECT_THROW(d.Open(), Dovan::OpenError);
    EXPECT_THROW(d.Read(buffer, 2), Dovan::ReadError);
    EXPECT_THROW(d.Write(buffer, 2), Dovan::WriteError);
    EXPECT_THROW(d.PurgeReceiveBuffer(), Dovan::ConnectionError);
    EXPECT_NO_THROW(d.Close());
}

// Every error type derives from ConnectionError, and through it from std::runtime_error, and
// carries an empty message.
TEST(DovanErrors, AllDeriveFromConnectionErrorWithAnEmptyMessage) {
    const auto check = [](const Dovan::ConnectionError& e) {
        EXPECT_STREQ(e.what(), "");
        const std::runtime_error& base = e;
        EXPECT_STREQ(base.what(), "");
    };
    check(Dovan::ConnectionError());
    check(Dovan::InitializeError());
    check(Dovan::OpenError());
    check(Dovan::ReadError());
    check(Dovan::WriteError());
}

TEST(TheAdapter, StartsUnboundAndClosed) {
    // Nothing in this program has touched the global yet.
    EXPECT_EQ(theAdapter.driver.module, nullptr);
    EXPECT_EQ(theAdapter.driver.FT_Write, nullptr);
    EXPECT_EQ(theAdapter.driver.handle, nullptr);
}

} // namespace

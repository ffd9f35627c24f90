// The adapter over the serial-port link, with the simulated servo on the other side of a
// pseudo-terminal; and which link the adapter takes.

#include "device/Dovan.h"
#include "device/SerialPortLink.h"
#include "support/AdapterLinks.h"
#include "support/FakeDeviceTree.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace testing_sim;

namespace {

// An any-ID read request as it travels, checksum included.
std::vector<std::uint8_t> ReadRequestOnWire() {
    // Byte 0 is 0xF9 and the command 0x07 sits at 15; the checksum 256 - 7 = 249 makes bytes 1 to
    // 16 add up to 256, which is 0 in eight bits.
    std::vector<std::uint8_t> packet(17, 0);
    packet[0] = 0xF9;
    packet[15] = 0x07;
    packet[16] = static_cast<std::uint8_t>(256 - 0x07);
    return Unreversed(packet);
}

// Adds bytes 1 to 16 and keeps the low eight bits; a sound packet gives 0, e.g. 0x07 + 0xF9 =
// 0x100. The packet must hold at least 17 bytes.
std::uint8_t SumOfData(const std::vector<std::uint8_t>& packet) {
    unsigned sum = 0;
    for (size_t i = 1; i < 17; ++i) {
        sum += packet[i];
    }
    return static_cast<std::uint8_t>(sum);
}

class SerialLinkTest : public ::testing::Test {
protected:
    // The link starts in serial mode before Initialize, so that Initialize takes the serial port;
    // the logs are cleared after it.
    void SetUp() override {
        sim_reset();
        link.Start(Link::serial);
        adapter.Initialize();
        sim_clear_logs();
    }
    // Runs even when an assertion ended the test early, so the port is released for the next test.
    void TearDown() override { adapter.Close(); }

    // A reference dynamic_cast throws std::bad_cast if the adapter's link isn't a SerialPortLink.
    SerialPortLink& Link() { return dynamic_cast<SerialPortLink&>(adapter.Link()); }

    // Waits until the adapter holds this many received bytes.
    bool WaitForQueued(std::size_t count) {
        // Polls up to 400 times, 5 ms apart, about two seconds in all; a query error just means
        // another try, and once at least count bytes are queued it returns whether exactly count
        // are, so more than expected gives false at once.
        std::size_t queued = 0;
        for (int i = 0; i < 400; ++i) {
            if (Link().Port().QueuedBytes(queued) == platform::SerialError::none &&
                queued >= count) {
                return queued == count;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    LinkUnderTest link;
    Dovan adapter;
};

// Over the named port no library entry is called, and the line is set to 9600 baud with 8 data
// bits and 2 stop bits.
TEST_F(SerialLinkTest, NamedPortSkipsTheLibraryAndGetsTheAdaptersLine) {
    adapter.Open();
    EXPECT_TRUE(Calls().empty()) << "the simulated library is there, and not asked";
    EXPECT_TRUE(IsOnSerialPort(adapter));
    EXPECT_EQ(sim_is_open(), 1);
    std::uint32_t baud = 0;
    int dataBits = 0, stopBits = 0;
    ASSERT_EQ(sim_serial_line(&baud, &dataBits, &stopBits), 0);
    EXPECT_EQ(baud, 9600u);
    EXPECT_EQ(dataBits, 8);
    EXPECT_EQ(stopBits, 2);
    adapter.Close();
    EXPECT_EQ(sim_is_open(), 0);
}

// The first read returns the echo of the request and the second the servo's reply, which starts
// with 0xF9, sums to 0 and carries the servo's settings block.
TEST_F(SerialLinkTest, TheLineEchoesTheRequestAndTheServoAnswers) {
    adapter.Open();
    const auto request = ReadRequestOnWire();
    adapter.PurgeReceiveBuffer();
    adapter.Write(request.data(), 17);
    std::vector<std::uint8_t> echo(17), reply(17);
    adapter.Read(echo.data(), 17);
    adapter.Read(reply.data(), 17);
    EXPECT_EQ(echo, request);
    const auto unreversed = Unreversed(reply);
    EXPECT_EQ(unreversed[0], 0xF9);
    EXPECT_EQ(SumOfData(unreversed), 0) << "a sound checksum";
    EXPECT_EQ(Block(unreversed.begin() + 1, unreversed.begin() + 16), ServoBlock());
    ASSERT_EQ(Packets().size(), 1u);
    EXPECT_EQ(Packets()[0].bytes, request) << "the servo's side logs the write";
}

// With no reply the read waits out the whole 1000 ms time-out and then returns normally.
TEST_F(SerialLinkTest, ReadThatTimesOutReturnsNormallyWithBufferUntouched) {
    adapter.Open();
    std::uint8_t buffer[4] = {1, 2, 3, 4};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(adapter.Read(buffer, 4));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000))
        << "the adapter's read time-out";
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[3], 4);
}

TEST_F(SerialLinkTest, PurgeDiscardsWhatCame) {
    adapter.Open();
    sim_set_line_time(0);
    const auto request = ReadRequestOnWire();
    adapter.Write(request.data(), 17);
    // 34 bytes: the 17-byte echo plus the 17-byte reply.
    ASSERT_TRUE(WaitForQueued(34)) << "the echo and the reply";
    adapter.PurgeReceiveBuffer();
    // Starting at 1 means a query that left the value unset could not pass the check for 0.
    std::size_t queued = 1;
    EXPECT_EQ(Link().Port().QueuedBytes(queued), platform::SerialError::none);
    EXPECT_EQ(queued, 0u);
}

// While unplugged, purge, write, read and reopen each fail; after the replug one reopen gives a
// line that echoes again.
TEST_F(SerialLinkTest, UnpluggedPortFailsEveryCallAndIsOpenedAgainOnceItIsBack) {
    adapter.Open();
    sim_unplug();
    std::uint8_t buffer[17] = {};
    EXPECT_THROW(adapter.PurgeReceiveBuffer(), Dovan::ConnectionError);
    EXPECT_THROW(adapter.Write(buffer, 17), Dovan::WriteError);
    EXPECT_THROW(adapter.Read(buffer, 17), Dovan::ReadError);
    EXPECT_THROW(adapter.ReopenAfterFailure(), Dovan::OpenError) << "its name leads nowhere";
    sim_replug();
    EXPECT_NO_THROW(adapter.ReopenAfterFailure());
    EXPECT_EQ(sim_is_open(), 1);
    const auto request = ReadRequestOnWire();
    adapter.Write(request.data(), 17);
    std::vector<std::uint8_t> echo(17);
    adapter.Read(echo.data(), 17);
    EXPECT_EQ(echo, request) << "the line works again";
}

TEST_F(SerialLinkTest, LineThatDiesInTheMiddleOfAReadFailsIt) {
    adapter.Open();
    // The servo still receives the request, and the line dies while it is being read, so one of
    // the two reads throws ReadError.
    sim_unplug_at_write(1);
    const auto request = ReadRequestOnWire();
    adapter.Write(request.data(), 17);
    std::uint8_t buffer[17] = {};
    EXPECT_THROW(
        {
            adapter.Read(buffer, 17);
            adapter.Read(buffer, 17);
        },
        Dovan::ReadError);
    EXPECT_EQ(sim_servo_read_requests(), 1) << "the servo had the request";
}

// A port that another SerialPort holds makes Open fail and leaves the handle null; once that port
// is closed, Open succeeds.
TEST_F(SerialLinkTest, PortThatAnotherProgramHoldsIsNotOpened) {
    platform::SerialPort other;
    ASSERT_EQ(other.Open(link.Port()), platform::SerialError::none);
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
    EXPECT_EQ(adapter.driver.handle, nullptr);
    other.Close();
    EXPECT_NO_THROW(adapter.Open());
}

// The named port is the one adapter that the link lists, and one program holds it at a time.
TEST_F(SerialLinkTest, NamedPortIsTheOnlyAdapterListed) {
    EXPECT_EQ(ListAdapterPorts(), std::vector<std::string>{link.Port()});
    adapter.Open();
    Dovan second;
    second.Initialize();
    EXPECT_THROW(second.Open(), Dovan::OpenError) << "one open at a time";
}

// A line that the port cannot have is refused, and the line set before stays.
TEST_F(SerialLinkTest, LineThePortCannotHaveIsRefusedAndTheOldOneStays) {
    adapter.Open();
    AdapterLink& l = adapter.Link();
    EXPECT_FALSE(l.SetSpeed(12345));
    EXPECT_FALSE(l.SetFormat(9, platform::Parity::even, 2));
    EXPECT_FALSE(l.SetFormat(8, platform::Parity::even, 3));
    std::uint32_t baud = 0;
    int dataBits = 0, stopBits = 0;
    ASSERT_EQ(sim_serial_line(&baud, &dataBits, &stopBits), 0);
    EXPECT_EQ(baud, 9600u);
    EXPECT_EQ(dataBits, 8);
    EXPECT_EQ(stopBits, 2);
    // After Close, every call on the link returns false.
    l.Close();
    EXPECT_EQ(sim_is_open(), 0);
    EXPECT_FALSE(l.SetTimeouts(1000, 1000)) << "closed: every call fails";
    std::uint8_t byte = 0;
    std::uint32_t received = 0;
    EXPECT_FALSE(l.Read(&byte, 1, received));
    EXPECT_FALSE(l.Write(&byte, 1));
    EXPECT_FALSE(l.PurgeReceived());
}

// ---- Which link the adapter takes ---------------------------------------------------------------

class LinkChoiceTest : public ::testing::Test {
protected:
    // Starts the simulated servo on a pseudo-terminal and keeps its name; an empty adapter port
    // means no port is named, so the link is chosen from the fake device tree.
    void SetUp() override {
        sim_reset();
        char port[512] = {};
        ASSERT_EQ(sim_serial_start(port, sizeof port), 0);
        servoPort = port;
        UseAdapterPort("");
        platform::UseDeviceTree(devices.Tree());
    }
    void TearDown() override {
        adapter.Close();
        // Puts back an empty serial-port view so the next test doesn't see this test's tree.
        ShowNoSerialPorts();
        sim_serial_stop();
    }

    // The system shows the adapter's chip on a USB serial port that leads to the servo.
    void ShowAdapterPort() {
        // A USB tty with these vendor and product IDs, plus a device node that leads to the
        // servo's terminal.
        devices.AddUsbTty("ttyUSB0", "0403", "6001");
        devices.AddNode("ttyUSB0", servoPort);
    }

    // Each test gets a tree named after itself.
    FakeDeviceTree devices{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string servoPort;
    Dovan adapter;
};

// When the library lists a device, Open goes through FT_Open even though the port is also shown.
TEST_F(LinkChoiceTest, LibraryThatListsAnAdapterComesFirst) {
    ShowAdapterPort();
    adapter.Initialize();
    adapter.Open();
    EXPECT_FALSE(IsOnSerialPort(adapter));
    EXPECT_EQ(CallsOf({"FT_Open"}), std::vector<std::string>{"FT_Open(0)"});
}

TEST_F(LinkChoiceTest, LibraryWithoutAnAdapterGivesWayToTheAdaptersPort) {
    sim_set_device_present(0);
    ShowAdapterPort();
    adapter.Initialize();
    adapter.Open();
    EXPECT_TRUE(IsOnSerialPort(adapter));
    EXPECT_TRUE(CallsOf({"FT_Open"}).empty());
    EXPECT_EQ(sim_is_open(), 1) << "the servo's terminal is held";
}

// The shown port has other IDs, so the library stays the link and its empty list fails Open.
TEST_F(LinkChoiceTest, NeitherLeavesTheLibraryToSayThatNoAdapterIsThere) {
    sim_set_device_present(0);
    devices.AddUsbTty("ttyUSB0", "1a86", "7523"); // another maker's chip
    adapter.Initialize();
    EXPECT_FALSE(IsOnSerialPort(adapter));
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
}

TEST_F(LinkChoiceTest, AdapterPortWithoutItsDeviceIsNotConnected) {
    sim_set_device_present(0);
    devices.AddUsbTty("ttyUSB0", "0403", "6001"); // shown, but no device node
    adapter.Initialize();
    EXPECT_TRUE(IsOnSerialPort(adapter));
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
}

// After the replug the node leads to the servo's new terminal, and the reopen finds that port
// again.
TEST_F(LinkChoiceTest, ReopenFindsTheFirstAdapterPortAgain) {
    sim_set_device_present(0);
    ShowAdapterPort();
    adapter.Initialize();
    adapter.Open();
    sim_unplug();
    std::uint8_t frame[25] = {0x0F};
    EXPECT_THROW(adapter.Write(frame, 25), Dovan::WriteError);
    sim_replug(); // the port's node leads to the new terminal again
    EXPECT_NO_THROW(adapter.ReopenAfterFailure());
    EXPECT_NO_THROW(adapter.Write(frame, 25));
}

} // namespace

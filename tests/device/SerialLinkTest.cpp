// The adapter over the serial-port link, with the simulated servo on the other side of a
// pseudo-terminal; and which link the adapter takes.

#include "device/SerialLink.h"
#include "device/Dovan.h"
#include "support/AdapterLinks.h"
#include "support/D2xxEntries.h"
#include "support/FakeDeviceTree.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace testing_sim;
using namespace d2xx;

namespace {

// An any-ID read request as it travels, checksum included.
std::vector<std::uint8_t> ReadRequestOnWire() {
    std::vector<std::uint8_t> packet(17, 0);
    packet[0] = 0xF9;
    packet[15] = 0x07;
    packet[16] = static_cast<std::uint8_t>(256 - 0x07);
    return Unreversed(packet);
}

std::uint8_t SumOfData(const std::vector<std::uint8_t>& packet) {
    unsigned sum = 0;
    for (size_t i = 1; i < 17; ++i) {
        sum += packet[i];
    }
    return static_cast<std::uint8_t>(sum);
}

class SerialLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim_reset();
        link.Start(Link::serial);
        adapter.Initialize();
        sim_clear_logs();
    }
    void TearDown() override { adapter.Close(); }

    // Waits until the adapter holds this many received bytes.
    bool WaitForQueued(DWORD count) {
        DWORD queued = 0;
        for (int i = 0; i < 400; ++i) {
            if (adapter.driver.FT_GetQueueStatus(adapter.driver.handle, &queued) == FT_OK &&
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

TEST_F(SerialLinkTest, NamedPortSkipsTheLibraryAndGetsTheAdaptersLine) {
    adapter.Open();
    EXPECT_TRUE(Calls().empty()) << "the simulated library is there, and not asked";
    EXPECT_TRUE(serial_link::IsBound(adapter.driver));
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
    ASSERT_TRUE(WaitForQueued(34)) << "the echo and the reply";
    adapter.PurgeReceiveBuffer();
    DWORD queued = 1;
    EXPECT_EQ(adapter.driver.FT_GetQueueStatus(adapter.driver.handle, &queued), FT_OK);
    EXPECT_EQ(queued, 0u);
}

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

TEST_F(SerialLinkTest, PortThatAnotherProgramHoldsIsNotOpened) {
    platform::SerialPort other;
    ASSERT_EQ(other.Open(link.Port()), platform::SerialError::none);
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
    EXPECT_EQ(adapter.driver.handle, nullptr);
    other.Close();
    EXPECT_NO_THROW(adapter.Open());
}

// The entries that Dovan does not call keep the vendor's meaning where a serial driver allows it,
// and say what it does not.
TEST_F(SerialLinkTest, EntriesAnswerAsTheVendorsDo) {
    adapter.Open();
    const auto& d = adapter.driver;
    const FT_HANDLE h = d.handle;
    char description[64] = {};
    DWORD count = 0;
    EXPECT_EQ(d.FT_ListDevices(&count, nullptr, FT_LIST_NUMBER_ONLY), FT_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(d.FT_ListDevices(nullptr, description, FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION),
              FT_OK);
    EXPECT_EQ(std::string(description), link.Port());
    EXPECT_EQ(d.FT_ListDevices(reinterpret_cast<void*>(1), description,
                               FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION),
              FT_DEVICE_NOT_FOUND);
    FT_HANDLE second = nullptr;
    EXPECT_EQ(d.FT_Open(0, &second), FT_DEVICE_NOT_OPENED) << "one open at a time";

    std::uint8_t byte = 0;
    DWORD n = 0;
    EXPECT_EQ(d.FT_Read(nullptr, &byte, 1, &n), FT_INVALID_HANDLE);
    EXPECT_EQ(d.FT_Write(&byte, &byte, 1, &n), FT_INVALID_HANDLE);
    EXPECT_EQ(d.FT_SetBaudRate(h, 12345), FT_INVALID_BAUD_RATE);
    EXPECT_EQ(d.FT_SetDataCharacteristics(h, 9, FT_STOP_BITS_2, FT_PARITY_EVEN),
              FT_INVALID_PARAMETER);
    EXPECT_EQ(d.FT_Purge(h, 4), FT_INVALID_PARAMETER);
    EXPECT_EQ(d.FT_SetFlowControl(h, FT_FLOW_NONE, 0, 0), FT_OK);
    EXPECT_EQ(d.FT_SetFlowControl(h, 0x0100, 0, 0), FT_NOT_SUPPORTED) << "RTS/CTS";
    EXPECT_EQ(d.FT_SetDtr(h), FT_NOT_SUPPORTED);
    EXPECT_EQ(d.FT_EE_UASize(h, &n), FT_NOT_SUPPORTED);
    EXPECT_EQ(d.FT_SetDtr(nullptr), FT_INVALID_HANDLE);
    DWORD version = 0;
    EXPECT_EQ(d.FT_GetLibraryVersion(&version), FT_OK);
    EXPECT_NE(version, 0u);
    std::uint8_t timer = 0;
    EXPECT_EQ(d.FT_GetLatencyTimer(h, &timer), FT_NOT_SUPPORTED) << "a terminal has none";
    // The line after the settings that failed is the one set before.
    std::uint32_t baud = 0;
    ASSERT_EQ(sim_serial_line(&baud, nullptr, nullptr), 0);
    EXPECT_EQ(baud, 9600u);

    EXPECT_EQ(d.FT_Close(h), FT_OK);
    EXPECT_EQ(d.FT_Close(h), FT_INVALID_HANDLE) << "closed already";
    adapter.driver.handle = nullptr;
}

TEST(SerialLinkBinding, BindsAll35Entries) {
    D2xxLibrary d;
    serial_link::Bind(d);
    const auto entries = EntriesInLookupOrder(d);
    ASSERT_EQ(entries.size(), 35u);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NE(entries[i], nullptr) << "entry " << i + 1;
    }
    EXPECT_EQ(d.module, nullptr) << "no library for it";
}

// ---- Which link the adapter takes ---------------------------------------------------------------

class LinkChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim_reset();
        char port[512] = {};
        ASSERT_EQ(sim_serial_start(port, sizeof port), 0);
        servoPort = port;
        UseAdapterPort("");
        UseDeviceTree(devices.Tree());
    }
    void TearDown() override {
        adapter.Close();
        UseDeviceTree(NoSerialPorts());
        sim_serial_stop();
    }

    // The system shows the adapter's chip on a USB serial port that leads to the servo.
    void ShowAdapterPort() {
        devices.AddUsbTty("ttyUSB0", "0403", "6001");
        devices.AddNode("ttyUSB0", servoPort);
    }

    FakeDeviceTree devices{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string servoPort;
    Dovan adapter;
};

TEST_F(LinkChoiceTest, LibraryThatListsAnAdapterComesFirst) {
    ShowAdapterPort();
    adapter.Initialize();
    adapter.Open();
    EXPECT_FALSE(serial_link::IsBound(adapter.driver));
    EXPECT_EQ(CallsOf({"FT_Open"}), std::vector<std::string>{"FT_Open(0)"});
}

TEST_F(LinkChoiceTest, LibraryWithoutAnAdapterGivesWayToTheAdaptersPort) {
    sim_set_device_present(0);
    ShowAdapterPort();
    adapter.Initialize();
    adapter.Open();
    EXPECT_TRUE(serial_link::IsBound(adapter.driver));
    EXPECT_TRUE(CallsOf({"FT_Open"}).empty());
    EXPECT_EQ(sim_is_open(), 1) << "the servo's terminal is held";
}

TEST_F(LinkChoiceTest, NeitherLeavesTheLibraryToSayThatNoAdapterIsThere) {
    sim_set_device_present(0);
    devices.AddUsbTty("ttyUSB0", "1a86", "7523"); // another maker's chip
    adapter.Initialize();
    EXPECT_FALSE(serial_link::IsBound(adapter.driver));
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
}

TEST_F(LinkChoiceTest, AdapterPortWithoutItsDeviceIsNotConnected) {
    sim_set_device_present(0);
    devices.AddUsbTty("ttyUSB0", "0403", "6001"); // shown, but no device node
    adapter.Initialize();
    EXPECT_TRUE(serial_link::IsBound(adapter.driver));
    EXPECT_THROW(adapter.Open(), Dovan::OpenError);
}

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

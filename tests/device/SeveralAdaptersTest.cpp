// The servo found among several adapters: the library's devices and the system's USB serial
// ports are tried in their order until the servo answers, and the one where it answered comes
// first the next time.

#include "device/Dovan.h"
#include "servo/ProgramableServo.h"
#include "servo/ServoCommands.h"
#include "support/AdapterLinks.h"
#include "support/SimDriver.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include "support/FakeDeviceTree.h"
#include "support/PseudoTerminal.h"

#include <fcntl.h>
#endif

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace testing_sim;

namespace {

// The servo's settings as raw bytes, ready to compare with ServoBlock().
Block BlockOf(const ProgramableServo& servo) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(servo.settings.Bytes());
    return Block(bytes, bytes + sizeof(ServoSettings));
}

std::vector<std::string> OpenCalls() {
    return CallsOf({"FT_Open"});
}

// The reasons of a failure to find the servo, as "port:fault" each.
std::vector<std::string> Reasons(const Dovan::OpenError& e) {
    // Each fault is written as its integer value, the same form Reason builds for the expected
    // list.
    std::vector<std::string> reasons;
    for (const AdapterFailure& f : e.failures) {
        reasons.push_back(f.port + ":" + std::to_string(static_cast<int>(f.fault)));
    }
    return reasons;
}

std::string Reason(const std::string& port, AdapterFault fault) {
    return port + ":" + std::to_string(static_cast<int>(fault));
}

// ---- The library's devices -------------------------------------------------------------------

class SeveralLibraryDevicesTest : public ::testing::TestWithParam<bool> {
protected:
    // The adapter is opened here and the logs cleared, so each test sees only the opens
    // ConnectToServo makes while it searches.
    void SetUp() override {
        sim_reset();
        ShowNoSerialPorts();
        UseAdapterPort("");
        // A GPS receiver on a chip of the same vendor, listed before the adapter.
        sim_set_foreign_devices(1, GetParam() ? 1 : 0);
        adapter.Initialize();
        adapter.Open();
        sim_clear_logs();
    }
    void TearDown() override { adapter.Close(); }

    Dovan adapter;
    ProgramableServo servo{adapter};
};

TEST_P(SeveralLibraryDevicesTest, ServoBehindTheSecondDeviceIsFoundAndTriedFirstNextTime) {
    // The first search opens device 0, where the foreign device sits, then device 1, where the
    // servo answers its single read request.
    ConnectToServo(servo, true);
    EXPECT_EQ(BlockOf(servo), ServoBlock());
    EXPECT_EQ(adapter.AdapterName(), "#2");
    EXPECT_EQ(OpenCalls(), (std::vector<std::string>{"FT_Open(0)", "FT_Open(1)"}));
    EXPECT_EQ(Packets().size(), 1u) << "the servo heard one read request";

    sim_clear_logs();
    // The second search opens device 1 straight away.
    ConnectToServo(servo, true);
    EXPECT_EQ(OpenCalls(), std::vector<std::string>{"FT_Open(1)"}) << "the servo's device first";
    EXPECT_EQ(Packets().size(), 1u);
}

TEST_P(SeveralLibraryDevicesTest, WhenNoServoAnswersEachDeviceGetsItsReason) {
    sim_set_servo_silent(-1);
    // Keeps each attempt's wait short; a talking foreign device echoes something other than the
    // request, a silent one echoes nothing, and the adapter echoes but gets no answer.
    sim_set_read_timeout_cap_ms(50);
    try {
        ConnectToServo(servo, true);
        FAIL() << "no servo answered";
    } catch (const Dovan::OpenError& e) {
        EXPECT_EQ(Reasons(e),
                  (std::vector<std::string>{
                      Reason("#1", GetParam() ? AdapterFault::otherEcho : AdapterFault::noEcho),
                      Reason("#2", AdapterFault::noAnswer)}));
    }
    EXPECT_EQ(sim_servo_read_requests(), 3) << "three attempts on the adapter's line only";
}

TEST_P(SeveralLibraryDevicesTest, DeviceThatCannotBeOpenedIsSkipped) {
    adapter.Close();
    // Device 0's FT_Open fails, and the search goes on to the servo's device.
    sim_fail("FT_Open", 0, 1); // the GPS receiver's, held elsewhere
    ConnectToServo(servo, true);
    EXPECT_EQ(adapter.AdapterName(), "#2");
    EXPECT_EQ(BlockOf(servo), ServoBlock());
}

INSTANTIATE_TEST_SUITE_P(ForeignDevice, SeveralLibraryDevicesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // The parameter appears in the test's name as Talking or Silent.
                             return std::string(param.param ? "Talking" : "Silent");
                         });

#if !defined(_WIN32)

// ---- The system's USB serial ports
// ---------------------------------------------------------------

// A device on a pseudo-terminal that sends text on its own and never echoes, as a GPS receiver
// does.
class Talker {
public:
    Talker() {
        ::fcntl(terminal_.Master(), F_SETFL, O_NONBLOCK);
        thread_ = std::thread([this] {
            const std::string sentence = "$GPGGA,123519,4807.038,N,01131.000,E,1,08*47\r\n";
            while (!stop_) {
                [[maybe_unused]] const auto n =
                    ::write(terminal_.Master(), sentence.data(), sentence.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Talker() {
        // The thread uses this object's members, so it must be stopped and joined before they are
        // destroyed, which happens after this body.
        stop_ = true;
        thread_.join();
    }
    Talker(const Talker&) = delete;
    Talker& operator=(const Talker&) = delete;
    const std::string& Name() const { return terminal_.Name(); }

private:
    PseudoTerminal terminal_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class SeveralSerialPortsTest : public ::testing::Test {
protected:
    // Three ports in their USB order: a silent terminal, the talker, then the servo's terminal;
    // the initial Open lands on the first one.
    void SetUp() override {
        sim_reset();
        sim_set_device_present(0); // the library lists nothing: the serial ports are the link
        char port[512] = {};
        ASSERT_EQ(sim_serial_start(port, sizeof port), 0);
        UseAdapterPort("");
        // In the order of their USB paths: a silent device, a talking one, then the adapter.
        devices.AddUsbTty("ttyUSB0", "0403", "6001");
        devices.AddNode("ttyUSB0", silent.Name());
        devices.AddUsbTty("ttyUSB1", "0403", "6015");
        devices.AddNode("ttyUSB1", talker.Name());
        devices.AddUsbTty("ttyUSB2", "0403", "6001");
        devices.AddNode("ttyUSB2", port);
        platform::UseDeviceTree(devices.Tree());
        adapter.Initialize();
        ASSERT_TRUE(IsOnSerialPort(adapter));
        adapter.Open();
    }
    void TearDown() override {
        adapter.Close();
        ShowNoSerialPorts();
        sim_serial_stop();
    }
    std::string Node(const char* name) const { return devices.Tree().devRoot + "/" + name; }

    // silent and talker are built before the adapter and outlive it, so the adapter never holds a
    // terminal that is already gone.
    FakeDeviceTree devices{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    PseudoTerminal silent;
    Talker talker;
    Dovan adapter;
    ProgramableServo servo{adapter};
};

// The search moves from ttyUSB0 to ttyUSB2 and puts it first in the list, so the second search
// sends its request there only and the silent terminal keeps the single 17-byte request from the
// first search.
TEST_F(SeveralSerialPortsTest, ServoBehindTheThirdPortIsFoundAndKept) {
    EXPECT_EQ(adapter.AdapterName(), Node("ttyUSB0")) << "opened first in the ports' order";
    ConnectToServo(servo, true);
    EXPECT_EQ(BlockOf(servo), ServoBlock());
    EXPECT_EQ(adapter.AdapterName(), Node("ttyUSB2"));
    EXPECT_EQ(sim_servo_read_requests(), 1);
    EXPECT_EQ(adapter.ListAdapters().front(), Node("ttyUSB2")) << "tried first from now on";

    ConnectToServo(servo, true);
    EXPECT_EQ(sim_servo_read_requests(), 2);
    EXPECT_EQ(silent.Receive(1, 100).size(), 17u) << "the silent device heard one request only";
}

TEST_F(SeveralSerialPortsTest, WhenNoServoAnswersEachPortGetsItsReason) {
    sim_set_servo_silent(-1);
    adapter.Close();
    // Holding ttyUSB0 here makes that port's fault inUse, with this process recorded as its
    // holder.
    platform::SerialPort other;
    ASSERT_EQ(other.Open(Node("ttyUSB0")), platform::SerialError::none);
    try {
        ConnectToServo(servo, true);
        FAIL() << "no servo answered";
    } catch (const Dovan::OpenError& e) {
        EXPECT_EQ(Reasons(e),
                  (std::vector<std::string>{Reason(Node("ttyUSB0"), AdapterFault::inUse),
                                            Reason(Node("ttyUSB1"), AdapterFault::otherEcho),
                                            Reason(Node("ttyUSB2"), AdapterFault::noAnswer)}));
        ASSERT_EQ(e.failures.size(), 3u);
        EXPECT_EQ(e.failures[0].system.holderPid, ::getpid()) << "this program holds it";
    }
}

#endif

} // namespace

// Start-up without the driver library, through the serial port: this program runs with the loader's
// search path on an empty folder and has the simulated servo on a pseudo-terminal only.

#include "WindowFixture.h"
#include "app/PortOption.h"
#include "platform/SerialPort.h"
#include "support/FakeDeviceTree.h"

using namespace res;

namespace {

class SerialStartupTest : public WindowTest {
protected:
    // The base set-up comes first. sim_serial_start must return 0 and write the pseudo-terminal's
    // name into the zeroed 512-byte buffer. The ID word 0x0203 given to servo 1 is what a
    // connected window must later show in m_idWord.
    void SetUp() override {
        WindowTest::SetUp();
        char port[512] = {};
        ASSERT_EQ(sim_serial_start(port, sizeof port), 0);
        servoPort = port;
        sim_set_servo_id(1, 0x0203);
    }
    // The named port and the shown serial ports are cleared after the base teardown and before the
    // simulation stops, so no choice made by one test outlasts it.
    void TearDown() override {
        WindowTest::TearDown();
        UseAdapterPort("");
        ShowNoSerialPorts();
        sim_serial_stop();
    }

    // The servo's pseudo-terminal path, passed to each case's arrange function and put in place of
    // "{port}" in the expected box.
    std::string servoPort;
};

struct StartCase {
    const char* name;
    // Names a port or shows one in the device tree, as the case has it.
    void (*arrange)(const std::string& servoPort, FakeDeviceTree&, platform::SerialPort& other);
    // nullptr: the window opens and connects. "{port}" stands for the servo's port, "{holder}"
    // for this program as the system names it, with its process ID.
    const char* box;
};

// Fills in the marks of an expected box. "{holder}" becomes the first line of /proc/self/comm with
// the process ID, for example "tests (process 4242)", and "{port}" becomes the given port. Every
// occurrence of each mark is replaced.
std::string Expanded(std::string text, const std::string& port) {
    std::ifstream comm("/proc/self/comm");
    std::string self;
    std::getline(comm, self);
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"{port}", port},
          {"{holder}", self + " (process " + std::to_string(::getpid()) + ")"}}) {
        // Each search restarts at the beginning of the text, which already holds the replacements
        // made so far.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

// Each case resets the adapter port, the shown serial ports and the boxes, since all cases share
// one fixture set-up and one simulated servo. It then arranges the start and opens the window,
// which either connects and reads the servo's ID word or shows exactly one box and ends before the
// callback runs.
TEST_F(SerialStartupTest, WithoutTheLibraryTheSerialPortIsTheAdaptersLink) {
    const StartCase cases[] = {
        {"a port named that leads to the servo",
         [](const std::string& port, FakeDeviceTree&, platform::SerialPort&) {
             UsePortOption(port);
         },
         nullptr},
        {"no port named, and the system shows the adapter's chip on one",
         [](const std::string& port, FakeDeviceTree& devices, platform::SerialPort&) {
             // The adapter's chip IDs on ttyUSB0, and a node that ties ttyUSB0 to the servo's
             // pseudo-terminal, are what let the window find the servo with no port named.
             devices.AddUsbTty("ttyUSB0", "0403", "6001");
             devices.AddNode("ttyUSB0", port);
             platform::UseDeviceTree(devices.Tree());
         },
         nullptr},
        {"no port named, and none shown",
         [](const std::string&, FakeDeviceTree& devices, platform::SerialPort&) {
             // A tty with other chip IDs is not taken for the adapter, so nothing is found.
             devices.AddUsbTty("ttyUSB0", "1a86", "7523"); // another maker's chip
             platform::UseDeviceTree(devices.Tree());
         },
         "A Dovan is not connected."}, // the system's own driver would have shown it
        {"a port named that is not there",
         [](const std::string&, FakeDeviceTree&, platform::SerialPort&) {
             UsePortOption("/dev/tarnwick-no-such-port");
         },
         "A Dovan is not connected."},
        {"a port named that another program holds",
         [](const std::string& port, FakeDeviceTree&, platform::SerialPort& other) {
             // The port is opened here first, so the window finds it held by this same process.
             // The assertion ends the case if that open fails.
             ASSERT_EQ(other.Open(port), platform::SerialError::none);
             UsePortOption(port);
         },
         "The port {port} is in use by another program: {holder}. Close that program and try "
         "again."},
        {"the adapter's port shown, but no device behind it",
         [](const std::string&, FakeDeviceTree& devices, platform::SerialPort&) {
             // The adapter's tty is shown but no node is added for it, so opening it fails. The
             // message then names the path under the tree's devRoot.
             devices.AddUsbTty("ttyUSB0", "0403", "6001");
             platform::UseDeviceTree(devices.Tree());
         },
         "The port {dev}/ttyUSB0 went away while it was being opened. Check the adapter's cable, "
         "plug it in again and try again."},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        UseAdapterPort("");
        ShowNoSerialPorts();
        // The running index gives each case a device tree of its own name.
        FakeDeviceTree devices("startup-" + std::to_string(index++));
        platform::SerialPort other;
        c.arrange(servoPort, devices, other);

        ObservedDlg dlg;
        bool ran = false;
        // The callback runs only when the window opened; ran records whether it did.
        RunWindow(dlg, [&](ObservedDlg& d) {
            ran = true;
            Connect(d);
            EXPECT_TRUE(d.m_connected);
            EXPECT_EQ(d.m_idWord, 0x0203);
        });
        EXPECT_EQ(theAdapter.driver.module, nullptr) << "no library in this program";
        if (c.box == nullptr) {
            EXPECT_TRUE(ran);
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_TRUE(IsOnSerialPort(theAdapter));
        } else {
            EXPECT_FALSE(ran) << "the window ends at once";
            ASSERT_EQ(ui.boxes.size(), 1u);
            std::string box = Expanded(c.box, servoPort);
            // "{dev}" is filled in after Expanded, with the device tree's root, and only where it
            // appears.
            if (const auto at = box.find("{dev}"); at != std::string::npos) {
                box.replace(at, 5, devices.Tree().devRoot);
            }
            EXPECT_EQ(ui.boxes[0].text, box);
            // A refused start must close the window through exactly one cancel.
            EXPECT_EQ(dlg.cancelCloses, 1);
        }
        // Whether the window connected or not, the driver handle must be null once it has closed.
        EXPECT_EQ(theAdapter.driver.handle, nullptr) << "closed with the window";
    }
}

} // namespace

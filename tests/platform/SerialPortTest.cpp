/*
 * Tests the POSIX serial port in four parts. First, how a line (baud, data bits, parity, stop
 * bits) turns into termios settings. Second, how a SerialPort opened on a pseudo-terminal reads,
 * writes, times out, purges and reports a hung-up other side. Third, how the port puts back the
 * terminal settings it found, however it ends. Last, a fake device tree swapped in through
 * UseDeviceTree shows which ttys FindUsbSerialPorts picks by USB id, and how the latency timer is
 * read and written through an attribute file.
 */
#include "platform/SerialPort.h"
#include "platform/linux/DeviceTree.h"
#include "platform/posix/SerialTermios.h"
#include "support/FakeDeviceTree.h"
#include "support/PseudoTerminal.h"
#include "support/WithoutPermissionOverride.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// ---- The terminal settings that a line asks for -------------------------------------------------

// A tty as a shell leaves it: cooked, echoing, with flow control, another speed and format.
termios CookedSettings() {
    // Every flag set here is one that raw mode or ApplyLine must clear or replace: CS7 with odd
    // parity, flow control both ways, line editing, VMIN 0 with VTIME 5 and 115200 baud. A test
    // that starts from these settings therefore shows each change.
    termios t{};
    t.c_iflag = ICRNL | IXON | IXOFF | INPCK | ISTRIP | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    t.c_cflag = CS7 | PARENB | PARODD | CRTSCTS | HUPCL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 5;
    cfsetispeed(&t, B115200);
    cfsetospeed(&t, B115200);
    return t;
}

// Expected termios result of one line: the CSIZE field, each parity bit, CSTOPB and the speed
// constant.
struct LineCase {
    const char* name;
    SerialLine line;
    tcflag_t size;
    bool parityOn;
    bool parityOdd;
    bool sticky; // mark or space
    bool twoStopBits;
    speed_t speed;
};

// Every case starts from the cooked settings, so for example the CS8 and cleared PARODD expected
// for 9600 8E2 prove that the cooked CS7 and odd parity were replaced. Mark parity sets PARENB,
// PARODD and CMSPAR; space parity sets PARENB and CMSPAR without PARODD.
TEST(SerialTermios, LineSetsSpeedSizeParityAndStopBits) {
    const LineCase cases[] = {
        {"the adapter's line: 9600 8E2",
         {9600, 8, Parity::even, 2},
         CS8,
         true,
         false,
         false,
         true,
         B9600},
        {"odd parity, one stop bit",
         {9600, 8, Parity::odd, 1},
         CS8,
         true,
         true,
         false,
         false,
         B9600},
        {"no parity, 7 data bits",
         {19200, 7, Parity::none, 1},
         CS7,
         false,
         false,
         false,
         false,
         B19200},
        {"mark parity", {9600, 8, Parity::mark, 1}, CS8, true, true, true, false, B9600},
        {"space parity", {4800, 8, Parity::space, 2}, CS8, true, false, true, true, B4800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        termios t = CookedSettings();
        MakeRaw(t);
        ASSERT_TRUE(ApplyLine(t, c.line));
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parityOn);
        EXPECT_EQ((t.c_cflag & PARODD) != 0, c.parityOdd);
        EXPECT_EQ((t.c_cflag & CMSPAR) != 0, c.sticky);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
        // Input and output speed must both follow the line, since cfsetispeed and cfsetospeed keep
        // them separately.
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
    }
}

TEST(SerialTermios, RawMeansEveryByteAsItCameWithoutFlowControl) {
    termios t = CookedSettings();
    MakeRaw(t);
    ASSERT_TRUE(ApplyLine(t, {9600, 8, Parity::even, 2}));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ISIG | IEXTEN), 0u) << "no line editing";
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u) << "no software flow control";
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << "no hardware flow control";
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT), 0u) << "bytes unchanged";
    EXPECT_EQ(t.c_iflag & INPCK, 0u) << "a byte with a parity error is delivered all the same";
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // CLOCAL makes the port ignore modem control lines and CREAD enables the receiver; both must
    // be on after MakeRaw.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    // VMIN 1 with VTIME 0: a read call blocks until at least one byte is there.
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

// 12345 has no speed_t constant, and 9 data bits or 3 stop bits have no flag. ApplyLine must
// return false and leave cflag and speed as they were, so a refused line changes nothing half way.
TEST(SerialTermios, LineWithoutATermiosValueIsRefusedAndChangesNothing) {
    const SerialLine refused[] = {
        {12345, 8, Parity::even, 2}, {9600, 9, Parity::even, 2}, {9600, 8, Parity::even, 3}};
    for (const auto& line : refused) {
        termios t = CookedSettings();
        const termios before = t;
        EXPECT_FALSE(ApplyLine(t, line));
        EXPECT_EQ(t.c_cflag, before.c_cflag);
        EXPECT_EQ(cfgetospeed(&t), cfgetospeed(&before));
    }
    // SpeedOf maps a baud count to its speed_t constant and BaudOf maps it back; a count without a
    // constant gives B0.
    EXPECT_EQ(BaudOf(SpeedOf(9600)), 9600u);
    EXPECT_EQ(SpeedOf(12345), static_cast<speed_t>(B0));
}

// ---- A port over a pseudo-terminal --------------------------------------------------------------

class SerialPortTest : public ::testing::Test {
protected:
    // Each test gets a port already open on the pseudo-terminal's slave side.
    void SetUp() override {
        ASSERT_TRUE(terminal.Ready());
        ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    }

    // Declared before port, so port is destroyed first and closes while the terminal still exists.
    PseudoTerminal terminal;
    SerialPort port;
};

TEST_F(SerialPortTest, LeavesTheLineItWasGivenOnTheTerminal) {
    ASSERT_EQ(port.SetLine({9600, 8, Parity::even, 2}), SerialError::none);
    const termios t = terminal.Settings();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    // A pseudo-terminal keeps no parity; the settings' own test checks it.
}

TEST_F(SerialPortTest, IsHeldForOneProgramAtATime) {
    SerialPort second;
    // While the first port holds the terminal, a second open reports busy and leaves that port
    // closed.
    EXPECT_EQ(second.Open(terminal.Name()), SerialError::busy);
    EXPECT_FALSE(second.IsOpen());
    port.Close();
    EXPECT_EQ(second.Open(terminal.Name()), SerialError::none) << "free again once closed";
}

TEST_F(SerialPortTest, ReadWaitsUntilAllItsBytesCame) {
    // Read time-out of 10 s, far above the 30 ms before the last two bytes arrive.
    port.SetTimeouts(10000, 1000);
    terminal.Send({1, 2, 3});
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        terminal.Send({4, 5});
    });
    std::uint8_t buffer[5] = {};
    std::size_t received = 0;
    // Returns only once all 5 bytes are in: 3 sent now and 2 from the other thread.
    EXPECT_EQ(port.Read(buffer, 5, received), SerialError::none);
    later.join();
    EXPECT_EQ(received, 5u);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 5),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(SerialPortTest, ReadEndsAfterItsTimeoutWithWhatCame) {
    port.SetTimeouts(60, 1000);
    terminal.Send({7, 8});
    // 0x55 in the last slot is a sentinel; only the 2 bytes that arrive may be written.
    std::uint8_t buffer[5] = {0, 0, 0, 0, 0x55};
    std::size_t received = 0;
    const auto start = Clock::now();
    EXPECT_EQ(port.Read(buffer, 5, received), SerialError::none) << "a time-out is no error";
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_EQ(received, 2u);
    EXPECT_EQ(buffer[1], 8);
    EXPECT_EQ(buffer[4], 0x55) << "the rest of the buffer is left alone";
}

TEST_F(SerialPortTest, ReadWithoutTimeoutTakesWhatIsThere) {
    // A read time-out of 0 makes Read return at once with what is queued.
    port.SetTimeouts(0, 1000);
    terminal.Send({9, 9});
    std::size_t queued = 0;
    // Polls up to 200 times 5 ms (1 s) until both bytes are queued, so the read cannot run before
    // the pseudo-terminal has passed them on.
    for (int i = 0; i < 200 && queued < 2; ++i) {
        port.QueuedBytes(queued);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(queued, 2u);
    std::uint8_t buffer[5] = {};
    std::size_t received = 0;
    EXPECT_EQ(port.Read(buffer, 5, received), SerialError::none);
    EXPECT_EQ(received, 2u);
}

TEST_F(SerialPortTest, WriteGivesUpAfterItsTimeoutWhenNothingIsTaken) {
    // The other side reads nothing, so the terminal fills up.
    port.SetTimeouts(1000, 60);
    // 1 MiB, more than the pseudo-terminal buffers while nobody reads the master side.
    const std::vector<std::uint8_t> lots(1 << 20, 0x42);
    std::size_t written = 0;
    const auto start = Clock::now();
    EXPECT_EQ(port.Write(lots.data(), lots.size(), written), SerialError::timedOut);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_LT(written, lots.size());
}

TEST_F(SerialPortTest, WriteSendsEveryByte) {
    port.SetTimeouts(1000, 1000);
    // Includes 0x00, 0x80, 0xFF and other values that cooked output processing or stripping could
    // alter; raw mode must pass them unchanged.
    const std::vector<std::uint8_t> packet = {0x9F, 0x00, 0x80, 0x40, 0xFF};
    std::size_t written = 0;
    EXPECT_EQ(port.Write(packet.data(), packet.size(), written), SerialError::none);
    EXPECT_EQ(written, packet.size());
    EXPECT_EQ(terminal.Receive(packet.size()), packet);
}

TEST_F(SerialPortTest, PurgeDiscardsWhatWasReceived) {
    terminal.Send({1, 2, 3});
    std::size_t queued = 0;
    for (int i = 0; i < 200 && queued < 3; ++i) {
        port.QueuedBytes(queued);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(queued, 3u);
    // Purge(true, false) discards the three received bytes, as the queued count of 0 shows.
    EXPECT_EQ(port.Purge(true, false), SerialError::none);
    port.QueuedBytes(queued);
    EXPECT_EQ(queued, 0u);
    terminal.Send({4});
    port.SetTimeouts(2000, 1000);
    std::uint8_t byte = 0;
    std::size_t received = 0;
    EXPECT_EQ(port.Read(&byte, 1, received), SerialError::none);
    // Only the byte sent after the purge is read.
    EXPECT_EQ(byte, 4) << "what comes after the purge";
}

TEST_F(SerialPortTest, OtherSideGoneFailsEveryCallAsGone) {
    port.SetTimeouts(1000, 1000);
    // Once the master side hangs up, read, write and purge must all report gone rather than a
    // time-out.
    terminal.HangUp();
    std::uint8_t buffer[4] = {};
    std::size_t count = 0;
    EXPECT_EQ(port.Read(buffer, 4, count), SerialError::gone);
    EXPECT_EQ(port.Write(buffer, 4, count), SerialError::gone);
    EXPECT_EQ(port.Purge(true, false), SerialError::gone);
}

TEST_F(SerialPortTest, OtherSideGoneInTheMiddleOfAReadKeepsWhatCame) {
    port.SetTimeouts(10000, 1000);
    terminal.Send({1, 2});
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        terminal.HangUp();
    });
    std::uint8_t buffer[17] = {};
    std::size_t received = 0;
    const auto start = Clock::now();
    // With a 10 s time-out and 17 bytes asked for, the hang-up after 30 ms must end the read
    // early. The 2 bytes already received stay counted even though the result is gone.
    EXPECT_EQ(port.Read(buffer, 17, received), SerialError::gone);
    later.join();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "not kept waiting";
    EXPECT_EQ(received, 2u);
}

TEST(SerialPortOpen, FailsForAMissingPortAndForAFile) {
    SerialPort port;
    EXPECT_EQ(port.Open("/dev/tarnwick-no-such-port"), SerialError::notFound);
    const fs::path file =
        fs::temp_directory_path() / ("tarnwick-not-a-port-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    // A regular file opens at the system level but is no terminal, so Open reports unsupported and
    // leaves the port closed.
    EXPECT_EQ(port.Open(file.string()), SerialError::unsupported);
    EXPECT_FALSE(port.IsOpen());
    fs::remove(file);
}

// A port never opened must fail every call, including SetLine with a default line.
TEST(SerialPortOpen, CallsOnAClosedPortFail) {
    SerialPort port;
    std::uint8_t byte = 0;
    std::size_t count = 0;
    EXPECT_NE(port.Read(&byte, 1, count), SerialError::none);
    EXPECT_NE(port.Write(&byte, 1, count), SerialError::none);
    EXPECT_NE(port.Purge(true, true), SerialError::none);
    EXPECT_NE(port.SetLine({}), SerialError::none);
}

// ---- The terminal as the port found it, however the port ends -----------------------------------

// The settings that a port changes, to compare them before and after.
std::string Described(const termios& t) {
    // Joins the flags, the output speed and VMIN/VTIME into one string, so a failed comparison
    // shows both sets of settings.
    return "iflag " + std::to_string(t.c_iflag) + " oflag " + std::to_string(t.c_oflag) +
           " lflag " + std::to_string(t.c_lflag) + " cflag " + std::to_string(t.c_cflag) +
           " speed " + std::to_string(cfgetospeed(&t)) + " min " + std::to_string(t.c_cc[VMIN]) +
           " time " + std::to_string(t.c_cc[VTIME]);
}

// The four ways a port's life can end, each of which must restore the terminal.
enum class PortEnd { close, closeAfterARefusedLine, destroyed, signal };

struct PortEndCase {
    const char* name;
    PortEnd end;
    // Used only by PortEnd::signal: the signal sent to the child.
    int signal = 0;
};

class PortEndTest : public ::testing::TestWithParam<PortEndCase> {};

// A shell's terminal, opened as a port by a slip of the user's or a serial port that another
// program set up: the port puts back what it found, also when a signal ends the program.
TEST_P(PortEndTest, PutsBackTheTerminalSettingsItFound) {
    const PortEndCase& c = GetParam();
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ready());
    const termios cooked = CookedSettings();
    // Gives the terminal shell-like settings first, so a port that only restored defaults would
    // not pass.
    ASSERT_EQ(::tcsetattr(terminal.Master(), TCSANOW, &cooked), 0);
    const std::string before = Described(terminal.Settings());

    if (c.end == PortEnd::signal) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // The port lives in a forked child, so the signal ends that process alone.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SerialPort port;
            const bool open = port.Open(terminal.Name()) == SerialError::none &&
                              port.SetLine({9600, 8, Parity::even, 2}) == SerialError::none;
            // Tells the parent over the pipe whether open and SetLine succeeded, then waits in
            // pause for the signal.
            [[maybe_unused]] const auto n = ::write(ready[1], open ? "y" : "n", 1);
            for (;;) {
                ::pause();
            }
        }
        char answer = 0;
        // Blocks until the child has applied its line, so the signal never arrives before the
        // settings changed.
        ASSERT_EQ(::read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        EXPECT_NE(Described(terminal.Settings()), before) << "the port changed nothing";
        ::kill(child, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must end by the signal itself, not by a normal exit, with the terminal's
        // settings restored on the way.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
            << "ends as the signal ends it, status " << status;
        ::close(ready[0]);
        ::close(ready[1]);
    } else {
        {
            // The block ends the port's life before the final comparison; in the destroyed case
            // only the destructor restores.
            SerialPort port;
            ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
            ASSERT_EQ(port.SetLine({9600, 8, Parity::even, 2}), SerialError::none);
            EXPECT_NE(Described(terminal.Settings()), before) << "the port changed nothing";
            if (c.end == PortEnd::closeAfterARefusedLine) {
                // A refused line between SetLine and Close must not disturb what Close puts back.
                EXPECT_EQ(port.SetLine({12345, 8, Parity::none, 1}), SerialError::unsupported);
            }
            if (c.end != PortEnd::destroyed) {
                port.Close();
            }
        }
    }
    EXPECT_EQ(Described(terminal.Settings()), before);
}

// The last argument names each instantiation after the case's name field, such as
// Ends/PortEndTest.PutsBackTheTerminalSettingsItFound/SigHup.
INSTANTIATE_TEST_SUITE_P(Ends, PortEndTest,
                         ::testing::Values(PortEndCase{"Close", PortEnd::close},
                                           PortEndCase{"CloseAfterARefusedLine",
                                                       PortEnd::closeAfterARefusedLine},
                                           PortEndCase{"Destroyed", PortEnd::destroyed},
                                           PortEndCase{"SigTerm", PortEnd::signal, SIGTERM},
                                           PortEndCase{"SigInt", PortEnd::signal, SIGINT},
                                           PortEndCase{"SigHup", PortEnd::signal, SIGHUP}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The system's device tree: which ports are the adapter's, and the latency timer -------------

class DeviceTreeTest : public ::testing::Test {
protected:
    // Installs the fake tree for the test; TearDown installs a default-constructed DeviceTree in
    // its place.
    void SetUp() override { UseDeviceTree(tree); }
    void TearDown() override { UseDeviceTree({}); }

    // Installs the given tree before searching, so a test can search a tree other than the
    // fixture's own.
    static std::vector<std::string> Find(const std::vector<UsbId>& ids, const DeviceTree& in) {
        UseDeviceTree(in);
        return FindUsbSerialPorts(ids);
    }

    // The fake tree is named after the running test.
    FakeDeviceTree devices{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Declared after devices, so it is initialised from a FakeDeviceTree that is already
    // constructed.
    DeviceTree tree = devices.Tree();
};

// Two ids with the same vendor value and different product values.
const UsbId kChip{0x0403, 0x6001};
const UsbId kChipX{0x0403, 0x6015};

TEST_F(DeviceTreeTest, FindsThePortsOfTheChipInNameOrder) {
    devices.AddUsbTty("ttyUSB10", "0403", "6001");
    devices.AddUsbTty("ttyUSB2", "0403", "6015");
    devices.AddUsbTty("ttyUSB1", "1a86", "7523"); // another maker's chip
    devices.AddUsbTty("ttyACM0", "0403", "6001", 1);
    devices.AddTty("ttyS0", devices.Root() / "sys" / "devices" / "platform" / "serial8250");
    devices.AddTty("tty0", {}); // no device behind it

    const auto dev = [&](const char* name) { return (devices.Root() / "dev" / name).string(); };
    // Name order counts digits as numbers: ttyACM0, then ttyUSB2 before ttyUSB10. The 1a86 chip,
    // ttyS0 with a non-USB device and tty0 with no device are left out.
    EXPECT_EQ(Find({kChip, kChipX}, tree),
              (std::vector<std::string>{dev("ttyACM0"), dev("ttyUSB2"), dev("ttyUSB10")}));
    EXPECT_EQ(Find({kChipX}, tree), std::vector<std::string>{dev("ttyUSB2")});
}

TEST_F(DeviceTreeTest, FindsNothingWithoutATree) {
    devices.AddUsbTty("ttyUSB0", "0403", "6001");
    // A tree whose root folder does not exist gives an empty list.
    EXPECT_TRUE(Find({kChip}, {(devices.Root() / "nothing").string(), "/dev"}).empty());
    EXPECT_TRUE(Find({kChipX}, tree).empty());
}

TEST_F(DeviceTreeTest, IdsOfUpperCaseOrWithoutLeadingZerosAreRead) {
    devices.AddUsbTty("ttyUSB0", "0403", "600F"); // not one of ours
    devices.AddUsbTty("ttyUSB1", "403", "6001");
    // Hex ids are matched by value, so "600F" matches 0x600F and "403" matches 0x0403, giving both
    // ports.
    EXPECT_EQ(Find({kChip, {0x0403, 0x600F}}, tree).size(), 2u);
}

// The latency timer lives in the port's sysfs folder; a pseudo-terminal's number stands in for
// the port's name there.
class LatencyTimerTest : public DeviceTreeTest {
protected:
    void SetUp() override {
        DeviceTreeTest::SetUp();
        ASSERT_TRUE(terminal.Ready());
        // The last part of the pseudo-terminal's path, such as "3" for /dev/pts/3, is the name the
        // port is looked up by.
        name = fs::path(terminal.Name()).filename().string();
        attribute = devices.AddUsbTty(name, "0403", "6001") / "latency_timer";
        FakeDeviceTree::Put(attribute, "16");
    }
    // Reads the file's first whitespace-separated word, so a trailing newline does not matter.
    static std::string Content(const fs::path& file) {
        std::ifstream in(file);
        std::string text;
        in >> text;
        return text;
    }

    PseudoTerminal terminal;
    std::string name;
    fs::path attribute;
};

TEST_F(LatencyTimerTest, IsSetThroughTheDriversAttribute) {
    SerialPort port;
    ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    std::uint8_t ms = 0;
    ASSERT_EQ(port.GetLatencyTimer(ms), SerialError::none);
    EXPECT_EQ(ms, 16);
    EXPECT_EQ(port.SetLatencyTimer(1), SerialError::none);
    // The set writes the value into the attribute file, and the next get reads it back.
    EXPECT_EQ(Content(attribute), "1");
    ASSERT_EQ(port.GetLatencyTimer(ms), SerialError::none);
    EXPECT_EQ(ms, 1);
}

TEST_F(LatencyTimerTest, ThatTheUserMayNotSetIsRefused) {
    fs::permissions(attribute,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WithoutPermissionOverride asAUser;
    SerialPort port;
    ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    // A pseudo-terminal has no low-latency flag either.
    EXPECT_EQ(port.SetLatencyTimer(1), SerialError::accessDenied);
    // The refused set leaves the attribute's old value of 16.
    EXPECT_EQ(Content(attribute), "16");
}

TEST_F(LatencyTimerTest, PortWithoutOneHasNone) {
    fs::remove(attribute);
    SerialPort port;
    ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    // With no attribute file, both setting and getting the latency timer report unsupported.
    EXPECT_EQ(port.SetLatencyTimer(1), SerialError::unsupported);
    std::uint8_t ms = 0;
    EXPECT_EQ(port.GetLatencyTimer(ms), SerialError::unsupported);
}

} // namespace

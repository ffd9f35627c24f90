// What the serial port means the same on every system: the order of its ports, the lines it
// refuses, and its time-outs, which hold from before the port is open, change between calls and
// where 0 waits for nothing.

#include "platform/SerialPort.h"
#include "support/PortUnderTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

TEST(SerialPortOrder, NumbersInANameCountAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"COM2", "COM10", true},
        {"COM10", "COM2", false},
        {"COM3", "COM3", false},
        {"COM02", "COM3", true},
        {"COM9", "LPT1", true},
        {"/dev/ttyUSB2", "/dev/ttyUSB10", true},
        {"/dev/ttyACM0", "/dev/ttyUSB0", true},
        {"/dev/ttyUSB1", "/dev/ttyUSB1-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_EQ(PortNameLess(c.a, c.b), c.less);
    }
}

class SerialPortRulesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(terminal.Ready()); }

    // Reads four bytes that never come; how long it took.
    Clock::duration ReadNothing() {
        std::uint8_t buffer[4] = {};
        std::size_t received = 1;
        const auto start = Clock::now();
        EXPECT_EQ(port.Read(buffer, sizeof buffer, received), SerialError::none);
        const auto took = Clock::now() - start;
        EXPECT_EQ(received, 0u);
        return took;
    }

    PortUnderTest terminal;
    SerialPort port;
};

TEST_F(SerialPortRulesTest, TimeoutsSetBeforeOpenHoldOnceItIsOpen) {
    EXPECT_EQ(port.SetTimeouts(150, 1000), SerialError::none);
    ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    EXPECT_GE(ReadNothing(), std::chrono::milliseconds(150));
    port.Close();
    ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    EXPECT_GE(ReadNothing(), std::chrono::milliseconds(150)) << "and for the next open";
}

TEST_F(SerialPortRulesTest, TimeoutsChangedWhileOpenHoldFromTheNextCall) {
    ASSERT_EQ(port.Open(terminal.DeafName()), SerialError::none);
    // Both directions once with the time-outs of 0 that a port starts with; the write fills the
    // terminal, whose other side reads nothing.
    ReadNothing();
    const std::vector<std::uint8_t> lots(1 << 20, 0x42);
    std::size_t written = 0;
    EXPECT_EQ(port.Write(lots.data(), lots.size(), written), SerialError::timedOut);

    ASSERT_EQ(port.SetTimeouts(150, 100), SerialError::none);
    EXPECT_GE(ReadNothing(), std::chrono::milliseconds(150)) << "a read";
    const auto start = Clock::now();
    EXPECT_EQ(port.Write(lots.data(), lots.size(), written), SerialError::timedOut);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100)) << "a write";
    EXPECT_GE(ReadNothing(), std::chrono::milliseconds(150)) << "a read after a write";
}

TEST_F(SerialPortRulesTest, WriteTimeoutOfZeroWaitsForNothing) {
    ASSERT_EQ(port.SetTimeouts(0, 0), SerialError::none);
    ASSERT_EQ(port.Open(terminal.DeafName()), SerialError::none);
    // Far more than the system's buffers hold, with nothing on the other side that reads.
    const std::vector<std::uint8_t> lots(1 << 20, 0x42);
    std::size_t written = 0;
    EXPECT_EQ(port.Write(lots.data(), lots.size(), written), SerialError::timedOut);
    EXPECT_LT(written, lots.size());
}

TEST_F(SerialPortRulesTest, LineOutsideItsRangesIsRefused) {
    ASSERT_EQ(port.Open(terminal.Name()), SerialError::none);
    const SerialLine refused[] = {
        {0, 8, Parity::none, 1},    {9600, 4, Parity::even, 2}, {9600, 9, Parity::even, 2},
        {9600, 8, Parity::even, 0}, {9600, 8, Parity::even, 3},
    };
    for (const auto& line : refused) {
        SCOPED_TRACE(::testing::Message() << line.baud << " baud, " << int{line.dataBits}
                                          << " data bits, " << int{line.stopBits} << " stop bits");
        EXPECT_EQ(port.SetLine(line), SerialError::unsupported);
    }
    EXPECT_EQ(port.SetLine({9600, 8, Parity::even, 2}), SerialError::none);
}

} // namespace

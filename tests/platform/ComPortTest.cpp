// The serial port and the adapter's serial link on Windows: a COM port that Wine maps to a
// pseudo-terminal, with the simulated servo of the Linux build on its other side
// (wine-com-port.sh sets it up before these cases and ends it after them).

#include "device/AdapterPorts.h"
#include "device/Dovan.h"
#include "device/SerialPortLink.h"
#include "platform/SerialPort.h"
#include "servo/ProgramableServo.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <vector>

using platform::Parity;
using platform::SerialError;
using platform::SerialPort;

namespace {

// The port that the set-up maps to the servo's terminal.
constexpr const char* kPort = "COM7";

std::uint8_t Reversed(std::uint8_t byte) {
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        result = static_cast<std::uint8_t>(result | ((byte >> bit & 1) << (7 - bit)));
    }
    return result;
}

// An any-ID read request as it travels.
std::vector<std::uint8_t> ReadRequestOnWire() {
    std::vector<std::uint8_t> packet(17, 0);
    packet[0] = 0xF9;
    packet[15] = 0x07;
    packet[16] = static_cast<std::uint8_t>(256 - 0x07);
    for (auto& b : packet) {
        b = Reversed(b);
    }
    return packet;
}

// Sends the request and reads what comes back: the echo, then the reply.
std::vector<std::uint8_t> Exchange(SerialPort& port) {
    const auto request = ReadRequestOnWire();
    std::size_t count = 0;
    EXPECT_EQ(port.Purge(true, false), SerialError::none);
    EXPECT_EQ(port.Write(request.data(), request.size(), count), SerialError::none);
    EXPECT_EQ(count, request.size());
    std::vector<std::uint8_t> echo(17), reply(17);
    EXPECT_EQ(port.Read(echo.data(), echo.size(), count), SerialError::none);
    EXPECT_EQ(echo, request) << "the line's echo";
    EXPECT_EQ(port.Read(reply.data(), reply.size(), count), SerialError::none);
    reply.resize(count);
    return reply;
}

TEST(ComPort, ReachesTheServoOnTheAdaptersLine) {
    SerialPort port;
    ASSERT_EQ(port.Open(kPort), SerialError::none);
    ASSERT_EQ(port.SetLine({9600, 8, Parity::even, 2}), SerialError::none);
    ASSERT_EQ(port.SetTimeouts(1000, 1000), SerialError::none);
    const auto reply = Exchange(port);
    ASSERT_EQ(reply.size(), 17u);
    EXPECT_EQ(Reversed(reply[0]), 0xF9) << "the servo's reply";
    unsigned sum = 0;
    for (std::size_t i = 1; i < 17; ++i) {
        sum += Reversed(reply[i]);
    }
    EXPECT_EQ(sum % 256, 0u) << "a sound checksum";
}

// The servo answers only on its own line: the speed and stop bits really reach the terminal.
TEST(ComPort, ServoHearsNothingOnAnotherLine) {
    SerialPort port;
    ASSERT_EQ(port.Open(kPort), SerialError::none);
    ASSERT_EQ(port.SetLine({19200, 8, Parity::even, 1}), SerialError::none);
    ASSERT_EQ(port.SetTimeouts(300, 1000), SerialError::none);
    EXPECT_TRUE(Exchange(port).empty());
}

TEST(ComPort, ReadEndsAfterItsTimeoutWithNothing) {
    SerialPort port;
    ASSERT_EQ(port.Open(kPort), SerialError::none);
    ASSERT_EQ(port.SetTimeouts(100, 1000), SerialError::none);
    std::uint8_t buffer[4] = {};
    std::size_t received = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Read(buffer, sizeof buffer, received), SerialError::none);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(received, 0u);
}

// The port's line as another program leaves it for the next, read through a handle of its own.
DCB LineOfThePort() {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    const HANDLE handle = ::CreateFileW(L"\\\\.\\COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(::GetCommState(handle, &dcb));
    ::CloseHandle(handle);
    return dcb;
}

// A port that another program set up (19200 baud, 7 data bits, one stop bit) has that line again
// once this program's port has closed, as serial tools leave a port.
TEST(ComPort, PutsBackTheLineItFound) {
    const HANDLE handle = ::CreateFileW(L"\\\\.\\COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DCB other{};
    other.DCBlength = sizeof other;
    ASSERT_TRUE(::GetCommState(handle, &other));
    other.BaudRate = 19200;
    other.ByteSize = 7;
    other.StopBits = ONESTOPBIT;
    EXPECT_TRUE(::SetCommState(handle, &other));
    ::CloseHandle(handle);
    const DCB before = LineOfThePort();
    {
        SerialPort port;
        ASSERT_EQ(port.Open(kPort), SerialError::none);
        ASSERT_EQ(port.SetLine({9600, 8, Parity::even, 2}), SerialError::none);
    }
    const DCB after = LineOfThePort();
    EXPECT_EQ(after.BaudRate, before.BaudRate);
    EXPECT_EQ(after.ByteSize, before.ByteSize);
    EXPECT_EQ(after.StopBits, before.StopBits);
    EXPECT_EQ(after.BaudRate, 19200u) << "the other program's line";
}

TEST(ComPort, MissingPortIsNotFound) {
    SerialPort port;
    EXPECT_EQ(port.Open("COM199"), SerialError::notFound);
}

// The program's own way: the adapter over the named COM port, and Connect's read.
TEST(ComPortLink, AdapterReadsTheServoThroughTheNamedPort) {
    UseAdapterPort(kPort);
    Dovan adapter;
    adapter.Initialize();
    ASSERT_NE(dynamic_cast<SerialPortLink*>(&adapter.Link()), nullptr);
    adapter.Open();
    ProgramableServo servo(adapter);
    const ConfigPacket reply = servo.ReadSettings(true);
    EXPECT_EQ(reply.Data().idByte, 1) << "the simulated servo's factory ID";
    adapter.Close();
    UseAdapterPort("");
}

} // namespace

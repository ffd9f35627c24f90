#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A serial port through the operating system's own driver: a tty on POSIX systems, a COM port on
// Windows. One front (SerialPort.cpp) keeps the checks, the time-outs and the order of ports the
// same on every system, over the few steps each system supplies (SerialPortSystem.h).

namespace platform {

enum class Parity { none, odd, even, mark, space };

// The line: speed in baud, data bits (5..8), parity and stop bits (1 or 2).
struct SerialLine {
    std::uint32_t baud = 9600;
    std::uint8_t dataBits = 8;
    Parity parity = Parity::none;
    std::uint8_t stopBits = 1;
};

// What a call of the port came to. The system's own error codes are mapped once per system.
enum class SerialError {
    none,
    notFound,     // no such port, or it went away before it could be opened
    accessDenied, // the user may not open it
    busy,         // another program holds it
    gone,         // the device went away while open (unplugged, the other side hung up)
    timedOut,     // a write could not be finished within its time-out
    unsupported,  // the port cannot do what was asked (a speed, a setting)
    other,
};

struct UsbId {
    std::uint16_t vendor;
    std::uint16_t product;
};

// The serial ports of USB devices with one of these vendor and product IDs, as device names that
// Open takes ("/dev/ttyUSB0", "COM3"), in PortNameLess order.
std::vector<std::string> FindUsbSerialPorts(const std::vector<UsbId>& ids);

// Whether the system itself drives the USB serial chips that FindUsbSerialPorts looks for, so
// that a port missing from its list means a device that is not plugged in rather than a driver
// that is not installed: Linux's kernel binds its own driver to each such chip as it comes; on
// Windows the chip vendor's driver, installed on its own, makes the port.
bool SystemDrivesUsbSerialChips();

// Name order in which numbers count as numbers: "COM2" before "COM10", "ttyUSB2" before "ttyUSB10".
bool PortNameLess(const std::string& a, const std::string& b);

namespace serial_system {
// Each system's own state of an open port, and how it closes it and lets the state go
// (SerialPortSystem.h).
struct SystemPort;
struct ClosePort {
    void operator()(SystemPort* port) const noexcept;
};
using OwnedPort = std::unique_ptr<SystemPort, ClosePort>;
} // namespace serial_system

// One open serial port, held for this program alone. Reads and writes never block longer than
// their time-outs. Not thread safe: the caller keeps its calls apart.
class SerialPort {
public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port exclusively, as raw bytes without flow control, with both directions
    // emptied and the time-outs last set; busy when another program holds it. The line is left
    // as the port had it, and the modem lines (DTR, RTS) are not asserted.
    SerialError Open(const std::string& name);
    void Close() noexcept;
    bool IsOpen() const noexcept;

    // unsupported for a line outside the ranges above or one the port cannot run.
    SerialError SetLine(const SerialLine& line);
    // A read waits up to readMs for all its bytes, a write up to writeMs for the driver to take
    // all of them; 0 waits for nothing: a read takes what is there, a write hands over what the
    // driver takes at once. Kept across Close, for the next Open too; both start at 0.
    SerialError SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs);

    // Waits until count bytes came or the read time-out passed; received says how many came. A
    // time-out alone is no error.
    SerialError Read(void* buffer, std::size_t count, std::size_t& received);
    // Sends count bytes; timedOut when they could not all be handed to the driver in time.
    SerialError Write(const void* buffer, std::size_t count, std::size_t& written);
    // Discards what was received and not read, and what was written and not yet sent.
    SerialError Purge(bool received, bool transmitted);
    // The number of bytes received and not yet read.
    SerialError QueuedBytes(std::size_t& received);

    // The USB chip's latency timer: how long it keeps a few received bytes before it hands them
    // on. Setting it needs the system's leave; unsupported where the port has no such timer.
    SerialError SetLatencyTimer(std::uint8_t milliseconds);
    SerialError GetLatencyTimer(std::uint8_t& milliseconds);

private:
    // Empty when not open; letting it go closes the port.
    serial_system::OwnedPort port_;
    // Each system's Read and Write is handed the one that applies to it.
    std::uint32_t readTimeoutMs_ = 0;
    std::uint32_t writeTimeoutMs_ = 0;
};

} // namespace platform

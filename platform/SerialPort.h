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

// Whether the user is in the group that owns a port.
enum class GroupMembership {
    unknown,
    none,       // not a member
    sinceLogin, // made a member after this session began: it counts from the next login
    active,     // a member in this session
};

// Why a port could not be opened, as far as the system tells.
struct SerialOpenFailure {
    SerialError error = SerialError::none;
    // accessDenied where ports belong to a group: the group's name ("dialout") and the user's place
    // in it.
    std::string group;
    GroupMembership membership = GroupMembership::unknown;
    // busy: the program that holds the port and its process ID, where the system shows them (0:
    // not shown).
    std::string holder;
    long holderPid = 0;
    // What the system said, in its own words, for a failure that none of the above explains.
    std::string systemText;
};

struct UsbId {
    std::uint16_t vendor;
    std::uint16_t product;
};

// A USB device's serial port, as the system shows it.
struct UsbSerialPort {
    std::string name; // what SerialPort::Open takes: "/dev/ttyUSB0", "COM3"
    UsbId id{};
    // Where the device is plugged in ("1-1.2", the USB path); empty where the system does not say.
    std::string location;
    // The product's name and serial number, where the device has them.
    std::string description;
    std::string serialNumber;
};

// The serial ports of USB devices with one of these vendor and product IDs (of every USB device
// for no IDs), in a stable order: by where they are plugged in, then by name, in PortNameLess
// order each, so that the same devices in the same sockets come in the same order whatever
// names the system gave them.
std::vector<UsbSerialPort> ListUsbSerialPorts(const std::vector<UsbId>& ids);

// Their device names alone, in the same order.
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
    // Why the last Open failed, with what the system tells about it.
    const SerialOpenFailure& OpenFailure() const noexcept { return openFailure_; }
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
    SerialOpenFailure openFailure_;
    // Each system's Read and Write is handed the one that applies to it.
    std::uint32_t readTimeoutMs_ = 0;
    std::uint32_t writeTimeoutMs_ = 0;
};

} // namespace platform

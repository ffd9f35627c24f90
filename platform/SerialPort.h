#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A serial port through the operating system's own driver: a tty on POSIX systems, a COM port on
// Windows. One source per platform stands behind this header, chosen in CMake.

namespace platform {

enum class Parity { none, odd, even, mark, space };

// The line: speed in baud, data bits (5..8), parity and stop bits (1 or 2).
struct SerialLine {
    std::uint32_t baud = 9600;
    std::uint8_t dataBits = 8;
    Parity parity = Parity::none;
    std::uint8_t stopBits = 1;
};

// What a call of the port came to. The system's own error codes are mapped once per platform.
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

// Where the system describes its devices: on Linux the sysfs tree and the device folder. Tests
// fake a tree of their own; Windows asks its device manager and needs neither.
struct DeviceTree {
    std::string sysRoot = "/sys";
    std::string devRoot = "/dev";
};

struct UsbId {
    std::uint16_t vendor;
    std::uint16_t product;
};

// The serial ports of USB devices with one of these vendor and product IDs, as device names that
// Open takes ("/dev/ttyUSB0", "COM3"), in name order with numbers compared as numbers.
std::vector<std::string> FindUsbSerialPorts(const std::vector<UsbId>& ids,
                                            const DeviceTree& tree = {});

// One open serial port, held for this program alone. Reads and writes never block longer than
// their time-outs. Not thread safe: the caller keeps its calls apart.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port exclusively, as raw bytes without flow control, with both directions
    // emptied; busy when another program holds it. The line is left as the port had it.
    SerialError Open(const std::string& name, const DeviceTree& tree = {});
    void Close() noexcept;
    bool IsOpen() const noexcept;

    SerialError SetLine(const SerialLine& line);
    // A read waits up to readMs for all its bytes (0: takes what is there); a write gives up
    // after writeMs.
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
    // A file descriptor on POSIX systems, a HANDLE on Windows; kClosed when not open.
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t handle_ = kClosed;
    std::uint32_t readTimeoutMs_ = 0;
    std::uint32_t writeTimeoutMs_ = 0;
    std::string name_;
    DeviceTree tree_;
};

} // namespace platform

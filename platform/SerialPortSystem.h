#pragma once

#include "platform/SerialPort.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The steps of a serial port that each system supplies (posix/SerialPort.cpp, win32/SerialPort.cpp
// and their SerialPortList.cpp), below the shared front of SerialPort.cpp. Each system defines its
// SystemPort, the state of one open port, and ClosePort, which closes it and frees that state. The
// front has checked what it can before it calls: the port is open where one is passed, the line is
// in range, a count is not 0. Each step maps the system's errors to SerialError and throws nothing.

namespace platform::serial_system {

// Opens the port for this program alone, raw bytes without flow control, both directions emptied,
// DTR and RTS not asserted; the line as the port had it. port is left empty when it fails, and
// failure says what the system tells about why (its error is set by the caller).
SerialError Open(const std::string& name, OwnedPort& port, SerialOpenFailure& failure);

// What one of the system's error codes (errno, GetLastError) means for a port.
SerialError ErrorOfCode(unsigned long code);

SerialError SetLine(SystemPort& port, const SerialLine& line);

// As SerialPort::Read and Write, each waiting up to the time-out it is handed.
SerialError Read(SystemPort& port, void* buffer, std::size_t count, std::size_t& received,
                 std::uint32_t timeoutMs);
SerialError Write(SystemPort& port, const void* buffer, std::size_t count, std::size_t& written,
                  std::uint32_t timeoutMs);
// At least one of the two is asked for.
SerialError Purge(SystemPort& port, bool received, bool transmitted);
SerialError QueuedBytes(SystemPort& port, std::size_t& received);

SerialError SetLatencyTimer(SystemPort& port, std::uint8_t milliseconds);
SerialError GetLatencyTimer(SystemPort& port, std::uint8_t& milliseconds);

// The ports of USB devices with one of the IDs (every one for none), in any order.
std::vector<UsbSerialPort> ListUsbSerialPorts(const std::vector<UsbId>& ids);

} // namespace platform::serial_system

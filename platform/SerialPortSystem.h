#pragma once

#include "platform/SerialPort.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The steps of a serial port that each system supplies (posix/SerialPort.cpp, win32/SerialPort.cpp
// and their SerialPortList.cpp), below the shared front of SerialPort.cpp. The front has checked
// what it can before it calls: the port is open where a handle is passed, the line is in range,
// a count is not 0. Each step maps the system's errors to SerialError and throws nothing.

namespace platform::serial_system {

// The system's handle of an open port: a file descriptor, or a Windows HANDLE.
using Handle = std::intptr_t;

// Opens the port for this program alone, raw bytes without flow control, both directions emptied,
// DTR and RTS not asserted; the line as the port had it.
SerialError Open(const std::string& name, Handle& handle);
void Close(Handle handle) noexcept;

SerialError SetLine(Handle handle, const SerialLine& line);
// Hands the time-outs to a system that keeps them with the port; one that counts them itself
// takes them with each Read and Write instead.
SerialError ApplyTimeouts(Handle handle, std::uint32_t readMs, std::uint32_t writeMs);

// As SerialPort::Read and Write, with the time-outs that ApplyTimeouts had last.
SerialError Read(Handle handle, void* buffer, std::size_t count, std::size_t& received,
                 std::uint32_t timeoutMs);
SerialError Write(Handle handle, const void* buffer, std::size_t count, std::size_t& written,
                  std::uint32_t timeoutMs);
// At least one of the two is asked for.
SerialError Purge(Handle handle, bool received, bool transmitted);
SerialError QueuedBytes(Handle handle, std::size_t& received);

// The port's latency timer, found by the name it was opened under.
SerialError SetLatencyTimer(Handle handle, const std::string& name, std::uint8_t milliseconds);
SerialError GetLatencyTimer(Handle handle, const std::string& name, std::uint8_t& milliseconds);

// The ports of USB devices with one of the IDs, in any order.
std::vector<std::string> ListUsbSerialPorts(const std::vector<UsbId>& ids);

} // namespace platform::serial_system

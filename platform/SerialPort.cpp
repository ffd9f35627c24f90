/*
 * Keeps a serial port's checks, time-outs and port order the same on every system, over the
 * serial_system steps. Each SerialPort method refuses a closed port with other and settles empty
 * requests itself. A system step is therefore reached only with an open port, an in-range line and
 * a nonzero count. Open records its outcome in openFailure_, which OpenFailure reports until the
 * next Open.
 */
#include "SerialPort.h"

#include "platform/SerialPortSystem.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The digits from position i on, without leading zeros (one zero for a number that is 0).
std::string_view Number(const std::string& text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    std::string_view digits(text.data() + start, i - start);
    // Zeros are dropped so that a run's length orders numbers: "007" and "7" both become "7".
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    return digits;
}

bool IsValid(const SerialLine& line) {
    return line.baud > 0 && line.dataBits >= 5 && line.dataBits <= 8 &&
           (line.stopBits == 1 || line.stopBits == 2) && line.parity >= Parity::none &&
           line.parity <= Parity::space;
}

} // namespace

bool PortNameLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs compare as numbers. "COM2" and "COM10" give runs "2" and "10", and the
        // shorter one is smaller, so COM2 comes first.
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view numberA = Number(a, i);
            const std::string_view numberB = Number(b, j);
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size();
            }
            if (numberA != numberB) {
                return numberA < numberB;
            }
            // Equal numbers such as "01" and "1" count as equal. Number has already moved i and j
            // past both runs, so the comparison goes on after them.
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    // One name ran out, and the one with less left is smaller, so a prefix comes first. Equal
    // names give false, as a strict order needs.
    return a.size() - i < b.size() - j;
}

std::vector<UsbSerialPort> ListUsbSerialPorts(const std::vector<UsbId>& ids) {
    std::vector<UsbSerialPort> ports = serial_system::ListUsbSerialPorts(ids);
    // An empty location sorts before every other, and ports in the same location order by name.
    std::sort(ports.begin(), ports.end(), [](const UsbSerialPort& a, const UsbSerialPort& b) {
        if (a.location != b.location) {
            return PortNameLess(a.location, b.location);
        }
        return PortNameLess(a.name, b.name);
    });
    return ports;
}

std::vector<std::string> FindUsbSerialPorts(const std::vector<UsbId>& ids) {
    std::vector<std::string> names;
    // Names are moved out of the temporary list, which is dropped after the loop.
    for (UsbSerialPort& port : ListUsbSerialPorts(ids)) {
        names.push_back(std::move(port.name));
    }
    return names;
}

bool SerialPort::IsOpen() const noexcept {
    return port_ != nullptr;
}

SerialError SerialPort::Open(const std::string& name) {
    // Cleared first so that details from an earlier failed Open do not linger into this one.
    openFailure_ = {};
    if (IsOpen()) {
        openFailure_.error = SerialError::busy;
    } else if (name.empty()) {
        openFailure_.error = SerialError::notFound;
    } else {
        // The system step fills the failure's details and leaves port_ empty when it fails. Its
        // result is stored as the error here, because the step does not set it.
        openFailure_.error = serial_system::Open(name, port_, openFailure_);
    }
    return openFailure_.error;
}

void SerialPort::Close() noexcept {
    port_.reset();
}

SerialError SerialPort::SetLine(const SerialLine& line) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    if (!IsValid(line)) {
        return SerialError::unsupported;
    }
    return serial_system::SetLine(*port_, line);
}

SerialError SerialPort::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    // Only stored. They reach the system with each Read and Write, so they also hold for a port
    // opened later.
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    return SerialError::none;
}

SerialError SerialPort::Read(void* buffer, std::size_t count, std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    // A zero count returns at once, so the system is only called with counts above zero.
    if (count == 0) {
        return SerialError::none;
    }
    return serial_system::Read(*port_, buffer, count, received, readTimeoutMs_);
}

SerialError SerialPort::Write(const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    if (count == 0) {
        return SerialError::none;
    }
    return serial_system::Write(*port_, buffer, count, written, writeTimeoutMs_);
}

SerialError SerialPort::Purge(bool received, bool transmitted) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    if (!received && !transmitted) {
        return SerialError::none;
    }
    return serial_system::Purge(*port_, received, transmitted);
}

SerialError SerialPort::QueuedBytes(std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    return serial_system::QueuedBytes(*port_, received);
}

SerialError SerialPort::SetLatencyTimer(std::uint8_t milliseconds) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    return serial_system::SetLatencyTimer(*port_, milliseconds);
}

SerialError SerialPort::GetLatencyTimer(std::uint8_t& milliseconds) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    return serial_system::GetLatencyTimer(*port_, milliseconds);
}

} // namespace platform

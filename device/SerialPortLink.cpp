#include "SerialPortLink.h"

#include "device/AdapterPorts.h"

using platform::SerialError;

namespace {

// The chip holds a few received bytes for up to 16 ms before it hands them on; 1 ms where the
// system lets this program set it, and the chip's own otherwise.
constexpr std::uint8_t kLatencyTimerMs = 1;

} // namespace

std::vector<std::string> SerialPortLink::ListAdapters() {
    ports_ = ListAdapterPorts();
    return ports_;
}

bool SerialPortLink::OpenAdapter(std::size_t index) {
    failure_ = {};
    if (index >= ports_.size()) {
        return false; // no adapter listed
    }
    failure_.port = ports_[index];
    if (port_.Open(ports_[index]) != SerialError::none) {
        failure_.system = port_.OpenFailure();
        failure_.fault = FaultOfPort(failure_.system.error, !NamedAdapterPort().empty());
        return false;
    }
    line_ = {};
    port_.SetLatencyTimer(kLatencyTimerMs);
    return true;
}

bool SerialPortLink::SetSpeed(std::uint32_t baud) {
    platform::SerialLine line = line_;
    line.baud = baud;
    return ApplyLine(line);
}

bool SerialPortLink::SetFormat(std::uint8_t dataBits, platform::Parity parity,
                               std::uint8_t stopBits) {
    if (dataBits != 7 && dataBits != 8) {
        return false; // what the adapter's chip has
    }
    platform::SerialLine line = line_;
    line.dataBits = dataBits;
    line.parity = parity;
    line.stopBits = stopBits;
    return ApplyLine(line);
}

bool SerialPortLink::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    // The port keeps time-outs for its next open; this link has them only for an open one.
    return port_.IsOpen() && Succeeded(port_.SetTimeouts(readMs, writeMs));
}

bool SerialPortLink::Read(void* buffer, std::uint32_t count, std::uint32_t& received) {
    std::size_t got = 0;
    const bool read = Succeeded(port_.Read(buffer, count, got));
    received = static_cast<std::uint32_t>(got);
    return read;
}

bool SerialPortLink::Write(const void* buffer, std::uint32_t count) {
    std::size_t written = 0;
    return Succeeded(port_.Write(buffer, count, written));
}

bool SerialPortLink::PurgeReceived() {
    return Succeeded(port_.Purge(true, false));
}

void SerialPortLink::Close() noexcept {
    port_.Close();
}

bool SerialPortLink::ApplyLine(const platform::SerialLine& line) {
    if (!Succeeded(port_.SetLine(line))) {
        return false;
    }
    line_ = line;
    return true;
}

bool SerialPortLink::Succeeded(SerialError error) {
    if (error == SerialError::gone) {
        port_.Close();
    }
    return error == SerialError::none;
}

#pragma once

#include "device/AdapterLink.h"
#include "platform/SerialPort.h"

// The adapter through the operating system's own serial driver: one of the adapter's ports
// (AdapterPorts.h), with the line as the chip comes up until the caller sets its own. The modem
// lines are left as the port has them, as the vendor's library leaves them: the adapter's line
// needs neither.
class SerialPortLink final : public AdapterLink {
public:
    std::vector<std::string> ListAdapters() override;
    bool OpenAdapter(std::size_t index) override;
    const AdapterFailure& OpenFailure() const override { return failure_; }
    bool SetSpeed(std::uint32_t baud) override;
    bool SetFormat(std::uint8_t dataBits, platform::Parity parity, std::uint8_t stopBits) override;
    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
    bool Read(void* buffer, std::uint32_t count, std::uint32_t& received) override;
    bool Write(const void* buffer, std::uint32_t count) override;
    bool PurgeReceived() override;
    void Close() noexcept override;

    // The port itself, for a look at what it holds.
    platform::SerialPort& Port() { return port_; }

private:
    bool ApplyLine(const platform::SerialLine& line);
    // Whether a call came to nothing but a port that is still there; one that went away is let go.
    bool Succeeded(platform::SerialError error);

    platform::SerialPort port_;
    std::vector<std::string> ports_;
    AdapterFailure failure_;
    platform::SerialLine line_; // as the chip comes up: 9600 baud, 8 data bits, no parity, 1 stop
};

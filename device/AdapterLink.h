#pragma once

#include "device/AdapterFailure.h"
#include "platform/SerialPort.h"

#include <cstdint>
#include <string>
#include <vector>

// The way Dovan reaches the adapter's serial line: the vendor's driver library, or the operating
// system's serial port. Dovan asks for nothing else, and nothing above Dovan knows which it has.
//
// What a failure means: an entry that returns false has not done what it was asked; the caller
// reports it in its own terms and decides what comes next. A link never throws and never retries.
// A device that went away while open (unplugged, the other side hung up) is let go by the link at
// once, so that the system can give its name to the adapter when it comes back; every later call
// then fails until Close, and OpenAdapter finds the adapter again.
class AdapterLink {
public:
    virtual ~AdapterLink() = default;

    // The adapters that the link lists, in a stable order, by the names that the user knows them
    // by: the serial ports' names, or "#1", "#2", ... for the library's devices. The library is
    // not asked again here (that is a call of its own): its devices are those it listed when the
    // link was chosen, at least one, so that opening the first says whether it is there.
    virtual std::vector<std::string> ListAdapters() = 0;
    // Opens the adapter at this place of the last list, whatever it is called; false when it is
    // not there or cannot be opened (held by another program, gone), and OpenFailure says why. A
    // device that was opened stays held even when a later step of the caller fails, until Close.
    [[nodiscard]] virtual bool OpenAdapter(std::size_t index) = 0;
    // Why the last OpenAdapter failed.
    virtual const AdapterFailure& OpenFailure() const = 0;

    // The line's speed in baud; false when the adapter cannot run at it (the line stays as it was).
    [[nodiscard]] virtual bool SetSpeed(std::uint32_t baud) = 0;
    // The character format: data bits (7 or 8), parity and stop bits (1 or 2); false when the
    // adapter cannot have it (the line stays as it was).
    [[nodiscard]] virtual bool SetFormat(std::uint8_t dataBits, platform::Parity parity,
                                         std::uint8_t stopBits) = 0;
    // How long a read waits for all its bytes, and a write for the line to take them.
    [[nodiscard]] virtual bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;

    // Waits for count bytes or the read time-out and copies what came to the front of buffer; a
    // read that its time-out ends early succeeds, with fewer bytes: received says how many.
    [[nodiscard]] virtual bool Read(void* buffer, std::uint32_t count, std::uint32_t& received) = 0;
    // Sends count bytes; a write that its time-out ends early fails: part of a packet is no packet.
    // Reads the buffer and nothing else, so that the stream's frame goes without a copy.
    [[nodiscard]] virtual bool Write(const void* buffer, std::uint32_t count) = 0;
    // Discards what was received and not yet read; what was written is left to go out.
    [[nodiscard]] virtual bool PurgeReceived() = 0;

    // Lets the device go; allowed when nothing is open and more than once. Never fails.
    virtual void Close() noexcept = 0;

protected:
    constexpr AdapterLink() = default;
    AdapterLink(const AdapterLink&) = default;
    AdapterLink& operator=(const AdapterLink&) = default;
};

#pragma once

#include "device/ComDevice.h"
#include "device/D2xxLibrary.h"
#include "device/LibraryLink.h"
#include "device/SerialPortLink.h"

#include <atomic>
#include <memory>
#include <stdexcept>

// The USB interface adapter: a serial line of 9600 baud, 8 data bits, even parity and 2 stop bits
// through its link (AdapterLink.h): the vendor's D2XX driver library, or the adapter's serial port.
class Dovan : public ComDevice {
public:
    // Every adapter failure; the classes carry no text and are told apart by type alone.
    class ConnectionError : public std::runtime_error {
    public:
        ConnectionError() : std::runtime_error("") {}
    };
    class InitializeError : public ConnectionError {};
    class OpenError : public ConnectionError {};
    class ReadError : public ConnectionError {};
    class WriteError : public ConnectionError {};

    constexpr Dovan() = default;
    ~Dovan() override;

    void Open() override;
    void Close() override;
    void Read(void* buffer, std::uint32_t count) override;
    void Write(const void* buffer, std::uint32_t count) override;

    // Chooses the link to the adapter: the vendor's driver library when it loads and lists an
    // adapter, else the adapter's serial port when the system shows one; a port that was named
    // (AdapterPorts.h) skips the library. The library alone, with no adapter, stays chosen, for
    // Open to say that none is there; so does the serial port where the system drives the
    // adapter's chip itself. Throws InitializeError when neither the library nor a driver of the
    // system is there.
    void Initialize();
    // Discards what the adapter has received and not yet delivered.
    void PurgeReceiveBuffer();
    // Closes and opens the adapter again when a read, write or purge has failed since it was
    // opened, as they do once it was unplugged; does nothing while it works. Throws OpenError
    // when it is not back.
    void ReopenAfterFailure();

    // The link in use; the library's until Initialize chooses.
    AdapterLink& Link() noexcept { return *link_; }
    // Puts link, which forwards to Link() as it was, in front of it until the next Initialize: a
    // benchmark times the adapter's calls there, the same way on both links.
    void InterposeLink(AdapterLink& link) noexcept { link_ = &link; }

    // The vendor's library, bound at run time; its table stays as loading left it whichever link
    // is chosen.
    D2xxLibrary driver;

private:
    LibraryLink library_{driver};
    std::unique_ptr<SerialPortLink> serial_;
    AdapterLink* link_ = &library_;
    // Set by a failed link call, cleared by an Open that succeeds. The stream's timer thread
    // sets it too.
    std::atomic<bool> failed_{false};
};

// The one adapter of the program. It needs no start-up code, comes first of the ordered globals
// and is destroyed after them, closing the device once more.
extern Dovan theAdapter;

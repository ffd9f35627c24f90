#pragma once

#include "device/ComDevice.h"
#include "device/D2xxLibrary.h"

#include <atomic>
#include <stdexcept>

// The USB interface adapter: a serial line of 9600 baud, 8 data bits, even parity and 2 stop bits
// through the vendor's D2XX driver library. It is open exactly while the driver holds a handle.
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

    // Binds the link to the adapter: the vendor's driver library, or the adapter's serial port
    // where the library is missing or lists no adapter, or where a port was named. Throws
    // InitializeError when neither is there.
    void Initialize();
    // Discards what the adapter has received and not yet delivered.
    void PurgeReceiveBuffer();
    // Closes and opens the adapter again when a read, write or purge has failed since it was
    // opened, as they do once it was unplugged; does nothing while it works. Throws OpenError
    // when it is not back.
    void ReopenAfterFailure();

    D2xxLibrary driver;

private:
    // Set by a failed driver call, cleared by an Open that succeeds. The stream's timer thread
    // sets it too.
    std::atomic<bool> failed_{false};
};

// The one adapter of the program. It needs no start-up code, comes first of the ordered globals
// and is destroyed after them, closing the device once more.
extern Dovan theAdapter;

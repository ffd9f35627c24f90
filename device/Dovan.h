#pragma once

#include "device/ComDevice.h"
#include "device/D2xxLibrary.h"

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

    // Binds the driver library; throws InitializeError when it or any entry is missing.
    void Initialize();
    // Discards what the adapter has received and not yet delivered.
    void PurgeReceiveBuffer();

    D2xxLibrary driver;
};

// The one adapter of the program. It needs no start-up code, comes first of the ordered globals
// and is destroyed after them, closing the device once more.
extern Dovan theAdapter;

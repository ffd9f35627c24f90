#pragma once

#include <cstdint>

// A byte-stream device. Bytes pass through unchanged; framing, checksums and bit order belong to
// the callers. Implementations promise no thread safety.
class ComDevice {
public:
    virtual ~ComDevice() = default;

    // Finds, opens and configures the device; throws on failure.
    virtual void Open() = 0;
    // Releases the device; allowed when never opened and more than once; never throws.
    virtual void Close() = 0;
    // Waits for count bytes or the read time-out and copies what arrived to the front of buffer.
    // A time-out alone is no error; the device reports errors by throwing.
    virtual void Read(void* buffer, std::uint32_t count) = 0;
    // Sends count bytes; throws on failure.
    virtual void Write(const void* buffer, std::uint32_t count) = 0;

protected:
    ComDevice() = default;
    ComDevice(const ComDevice&) = default;
    ComDevice& operator=(const ComDevice&) = default;
};

#pragma once

#include "device/Dovan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

// An adapter without a driver: its reads hand out bytes queued by the caller, as many as are
// there, and writes and purges go nowhere. A servo exchange runs through it unchanged on received
// bytes of the caller's choosing.
class ScriptedAdapter : public Dovan {
public:
    ScriptedAdapter() {
        driver.FT_Purge = [](d2xx::FT_HANDLE, d2xx::ULONG) { return d2xx::FT_OK; };
    }

    void Receive(const std::uint8_t* bytes, std::size_t count) {
        received_.insert(received_.end(), bytes, bytes + count);
    }

    // Like the adapter's, a read that gets fewer bytes than asked for succeeds and leaves the
    // rest of the buffer as it was.
    void Read(void* buffer, std::uint32_t count) override {
        const auto n = std::min<std::size_t>(count, received_.size());
        std::copy_n(received_.begin(), n, static_cast<std::uint8_t*>(buffer));
        received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void Write(const void*, std::uint32_t) override {}

private:
    std::deque<std::uint8_t> received_;
};

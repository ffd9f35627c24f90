#pragma once

#include "device/AdapterLink.h"
#include "device/D2xxLibrary.h"

#include <cstddef>
#include <string>

// The name the library's device with this index goes by in messages and lists: "#1", "#2", ...
std::string LibraryDeviceName(std::size_t index);

// The adapter through the vendor's D2XX library, over the entries that D2xxLibrary bound (or that
// a test set). An entry that is not bound counts as a failed call; a call succeeded only when the
// library's status is 0. The device's handle stays in the library's table, where FT_Open puts it.
class LibraryLink final : public AdapterLink {
public:
    constexpr explicit LibraryLink(D2xxLibrary& driver) : driver_(driver) {}

    // Whether the library lists any adapter at all: how the adapter chooses its link. Counts the
    // devices that ListAdapters names.
    bool ListsAdapter();

    std::vector<std::string> ListAdapters() override;
    bool OpenAdapter(std::size_t index) override;
    const AdapterFailure& OpenFailure() const override { return failure_; }
    bool SetSpeed(std::uint32_t baud) override;
    bool SetFormat(std::uint8_t dataBits, platform::Parity parity, std::uint8_t stopBits) override;
    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
    bool Read(void* buffer, std::uint32_t count, std::uint32_t& received) override;
    bool Write(const void* buffer, std::uint32_t count) override;
    bool PurgeReceived() override;
    // FT_Close on the stored handle whenever that entry is bound, a null handle too.
    void Close() noexcept override;

private:
    D2xxLibrary& driver_;
    std::size_t listed_ = 0;
    AdapterFailure failure_;
};

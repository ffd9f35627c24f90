#include "LibraryLink.h"

using namespace d2xx;

namespace {

// Calls a bound entry; an unbound one fails like a call that the library refused.
template <typename Entry, typename... Arguments> bool Call(Entry entry, Arguments... arguments) {
    return entry != nullptr && entry(arguments...) == FT_OK;
}

// The library's parity codes, as SetFormat hands them on.
static_assert(static_cast<UCHAR>(platform::Parity::none) == FT_PARITY_NONE);
static_assert(static_cast<UCHAR>(platform::Parity::odd) == FT_PARITY_ODD);
static_assert(static_cast<UCHAR>(platform::Parity::even) == FT_PARITY_EVEN);
static_assert(static_cast<UCHAR>(platform::Parity::mark) == FT_PARITY_MARK);
static_assert(static_cast<UCHAR>(platform::Parity::space) == FT_PARITY_SPACE);

} // namespace

bool LibraryLink::ListsAdapter() const {
    DWORD devices = 0;
    return Call(driver_.FT_ListDevices, &devices, nullptr, FT_LIST_NUMBER_ONLY) && devices > 0;
}

bool LibraryLink::OpenFirstAdapter() {
    // Only whether a first device exists matters; its description is not looked at.
    char description[64] = {};
    return Call(driver_.FT_ListDevices, nullptr, static_cast<void*>(description),
                FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION) &&
           Call(driver_.FT_Open, 0, &driver_.handle);
}

bool LibraryLink::SetSpeed(std::uint32_t baud) {
    return Call(driver_.FT_SetBaudRate, driver_.handle, ULONG{baud});
}

bool LibraryLink::SetFormat(std::uint8_t dataBits, platform::Parity parity, std::uint8_t stopBits) {
    const auto parityCode = static_cast<UCHAR>(parity);
    const UCHAR stopCode = stopBits == 2 ? FT_STOP_BITS_2 : FT_STOP_BITS_1;
    return Call(driver_.FT_SetDataCharacteristics, driver_.handle, UCHAR{dataBits}, stopCode,
                parityCode);
}

bool LibraryLink::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    return Call(driver_.FT_SetTimeouts, driver_.handle, ULONG{readMs}, ULONG{writeMs});
}

bool LibraryLink::Read(void* buffer, std::uint32_t count) {
    DWORD received = 0;
    return Call(driver_.FT_Read, driver_.handle, buffer, DWORD{count}, &received);
}

bool LibraryLink::Write(const void* buffer, std::uint32_t count) {
    DWORD written = 0;
    // The library's interface takes a non-const buffer but only reads it.
    return Call(driver_.FT_Write, driver_.handle, const_cast<void*>(buffer), DWORD{count},
                &written);
}

bool LibraryLink::PurgeReceived() {
    return Call(driver_.FT_Purge, driver_.handle, FT_PURGE_RX);
}

void LibraryLink::Close() noexcept {
    driver_.CloseDevice();
}

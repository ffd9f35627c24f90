#include "LibraryLink.h"

#include <algorithm>
#include <string>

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

bool LibraryLink::ListsAdapter() {
    DWORD devices = 0;
    listed_ = Call(driver_.FT_ListDevices, &devices, nullptr, FT_LIST_NUMBER_ONLY) ? devices : 0;
    return listed_ > 0;
}

std::string LibraryDeviceName(std::size_t index) {
    // Appended, not "#" + std::to_string(...): GCC 12 at -O3 warns of an overlapping copy there.
    std::string name = "#";
    name += std::to_string(index + 1);
    return name;
}

std::vector<std::string> LibraryLink::ListAdapters() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::max<std::size_t>(listed_, 1); ++i) {
        names.push_back(LibraryDeviceName(i));
    }
    return names;
}

bool LibraryLink::OpenAdapter(std::size_t index) {
    failure_ = {};
    failure_.port = LibraryDeviceName(index);
    // Only whether the device exists matters for opening it; its description names it to the
    // user when it cannot be opened.
    char description[64] = {};
    const auto number = static_cast<std::uintptr_t>(index);
    if (!Call(driver_.FT_ListDevices, reinterpret_cast<void*>(number),
              static_cast<void*>(description), FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION)) {
        return false; // not there
    }
    if (!Call(driver_.FT_Open, static_cast<int>(index), &driver_.handle)) {
        description[sizeof description - 1] = '\0';
        if (description[0] != '\0') {
            failure_.port += std::string(" (") + description + ")";
        }
        failure_.fault = AdapterFault::libraryCannotOpen;
        return false;
    }
    return true;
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

bool LibraryLink::Read(void* buffer, std::uint32_t count, std::uint32_t& received) {
    DWORD got = 0;
    const bool read = Call(driver_.FT_Read, driver_.handle, buffer, DWORD{count}, &got);
    received = read ? static_cast<std::uint32_t>(got) : 0;
    return read;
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

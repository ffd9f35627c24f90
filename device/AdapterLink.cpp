#include "AdapterLink.h"

#include "device/SerialLink.h"

using namespace d2xx;

namespace {

bool LibraryListsAdapter(const D2xxLibrary& driver) {
    DWORD devices = 0;
    return driver.FT_ListDevices(&devices, nullptr, FT_LIST_NUMBER_ONLY) == FT_OK && devices > 0;
}

} // namespace

void UseAdapterPort(const std::string& device) {
    serial_link::SetPort(device);
}

void UseDeviceTree(const platform::DeviceTree& tree) {
    serial_link::SetDeviceTree(tree);
}

bool BindAdapterLink(D2xxLibrary& driver) noexcept {
    try {
        // A link chosen before gives way to the one chosen now.
        serial_link::Unbind(driver);
        if (!serial_link::NamedPort().empty()) {
            serial_link::Bind(driver);
            return true;
        }
        const bool loaded = driver.Load();
        if (loaded && LibraryListsAdapter(driver)) {
            return true;
        }
        if (!serial_link::ListPorts().empty()) {
            serial_link::Bind(driver);
            return true;
        }
        // The library alone, with no adapter to list: opening it says so.
        return loaded;
    } catch (...) {
        // Only a shortage of memory gets here: no link at all.
        return false;
    }
}

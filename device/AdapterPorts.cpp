#include "AdapterPorts.h"

#include <algorithm>

namespace {

// The chip vendor's ID with the product IDs of its serial-converter chips as they leave the
// factory: the IDs under which the vendor's library lists a device.
const std::vector<platform::UsbId> kAdapterIds = {
    {0x0403, 0x6001}, {0x0403, 0x6010}, {0x0403, 0x6011}, {0x0403, 0x6014}, {0x0403, 0x6015},
};

// Never destroyed: the adapter's global opens and closes its port up to the very end.
std::string& Named() {
    static auto* const named = new std::string;
    return *named;
}

} // namespace

void UseAdapterPort(const std::string& device) {
    Named() = device;
}

const std::string& NamedAdapterPort() {
    return Named();
}

std::vector<std::string> ListAdapterPorts() {
    if (!Named().empty()) {
        return {Named()};
    }
    return platform::FindUsbSerialPorts(kAdapterIds);
}

bool IsAdapterChip(const platform::UsbId& id) {
    return std::any_of(kAdapterIds.begin(), kAdapterIds.end(), [&](const platform::UsbId& chip) {
        return chip.vendor == id.vendor && chip.product == id.product;
    });
}

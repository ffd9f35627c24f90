#pragma once

#include <string>

// Where Linux describes its devices: the sysfs tree, whose ttys tell the USB device
// behind them and carry the chip's latency timer, and the device folder. Tests fake a tree of
// their own.

namespace platform {

struct DeviceTree {
    std::string sysRoot = "/sys";
    std::string devRoot = "/dev";
};

// Takes this tree from now on, for the port list and the latency timer.
void UseDeviceTree(const DeviceTree& tree);
DeviceTree CurrentDeviceTree();

} // namespace platform

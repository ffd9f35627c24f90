#include "DeviceTree.h"

#include <mutex>

namespace platform {

namespace {

std::mutex treeLock;

// Never destroyed: the adapter's global opens and closes its port up to the very end.
DeviceTree& Tree() {
    static auto* const tree = new DeviceTree;
    return *tree;
}

} // namespace

void UseDeviceTree(const DeviceTree& tree) {
    const std::lock_guard lock(treeLock);
    Tree() = tree;
}

DeviceTree CurrentDeviceTree() {
    const std::lock_guard lock(treeLock);
    return Tree();
}

} // namespace platform

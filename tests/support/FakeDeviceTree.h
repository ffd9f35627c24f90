#pragma once

// A made-up sysfs tree and device folder, in the shape Linux gives them, for tests that look for
// the adapter's serial port: a tty's device sits below the USB device that carries its IDs.

#include "platform/linux/DeviceTree.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class FakeDeviceTree {
public:
    explicit FakeDeviceTree(const std::string& tag)
        : root_(std::filesystem::temp_directory_path() /
                ("tarnwick-devices-" + std::to_string(::getpid()) + "-" + tag)) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "sys" / "class" / "tty");
        std::filesystem::create_directories(root_ / "dev");
    }
    ~FakeDeviceTree() {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    FakeDeviceTree(const FakeDeviceTree&) = delete;
    FakeDeviceTree& operator=(const FakeDeviceTree&) = delete;

    platform::DeviceTree Tree() const {
        return {(root_ / "sys").string(), (root_ / "dev").string()};
    }
    const std::filesystem::path& Root() const { return root_; }

    // A tty whose device sits `depth` folders below a USB device with these IDs, as a USB serial
    // port does (2: the USB device, its interface, the port) or a modem (1: device, interface).
    // Returns the tty's device folder.
    std::filesystem::path AddUsbTty(const std::string& name, const std::string& vendor,
                                    const std::string& product, int depth = 2) {
        const auto usb = root_ / "sys" / "devices" / "pci0000:00" / "usb1" / ("1-" + name);
        Put(usb / "idVendor", vendor);
        Put(usb / "idProduct", product);
        auto device = usb / "1-1:1.0";
        if (depth == 2) {
            device /= name;
        }
        std::filesystem::create_directories(device / "tty" / name);
        AddTty(name, device);
        return device;
    }

    // A tty with this device folder, or with none.
    void AddTty(const std::string& name, const std::filesystem::path& device) {
        const auto entry = root_ / "sys" / "class" / "tty" / name;
        std::filesystem::create_directories(entry);
        if (!device.empty()) {
            std::filesystem::create_directories(device);
            std::filesystem::create_directory_symlink(device, entry / "device");
        }
    }

    // The device node of a tty, standing for the real terminal `target`.
    void AddNode(const std::string& name, const std::string& target) {
        std::filesystem::create_symlink(target, root_ / "dev" / name);
    }

    static void Put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text << "\n";
    }

private:
    std::filesystem::path root_;
};

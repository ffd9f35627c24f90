// The serial ports of USB devices, from the sysfs tree: every tty whose device sits under a USB
// device with the wanted vendor and product IDs.

#include "platform/Path.h"
#include "platform/SerialPortSystem.h"
#include "platform/linux/DeviceTree.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace platform::serial_system {

namespace fs = std::filesystem;

namespace {

// A USB device's folder has these two attributes; the interface and the tty below it do not.
constexpr int kLevelsToUsbDevice = 6;

std::optional<std::uint16_t> ReadHex(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!(in >> text) || text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                       ? c - '0'
                                                       : std::tolower(c) - 'a' + 10);
    }
    return static_cast<std::uint16_t>(value);
}

// One line of text of a device's attribute; empty where it has none.
std::string ReadLine(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// The nearest USB device above a tty's device folder, if there is one: its IDs, its place on the
// bus (the folder's name, "1-1.2") and what it says of itself.
std::optional<UsbSerialPort> UsbDeviceAbove(const fs::path& device, const fs::path& root) {
    std::error_code error;
    fs::path folder = fs::canonical(device, error);
    if (error) {
        return std::nullopt;
    }
    for (int level = 0; level < kLevelsToUsbDevice && !folder.empty(); ++level) {
        if (fs::exists(folder / "idVendor", error) && fs::exists(folder / "idProduct", error)) {
            const auto vendor = ReadHex(folder / "idVendor");
            const auto product = ReadHex(folder / "idProduct");
            if (!vendor || !product) {
                return std::nullopt;
            }
            UsbSerialPort port;
            port.id = UsbId{*vendor, *product};
            port.location = PathToUtf8(folder.filename());
            port.description = ReadLine(folder / "product");
            port.serialNumber = ReadLine(folder / "serial");
            return port;
        }
        if (folder == root || folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return std::nullopt;
}

} // namespace

std::vector<UsbSerialPort> ListUsbSerialPorts(const std::vector<UsbId>& ids) {
    const DeviceTree tree = CurrentDeviceTree();
    std::vector<UsbSerialPort> ports;
    std::error_code error;
    const fs::path root = fs::canonical(tree.sysRoot, error);
    if (error) {
        return {};
    }
    for (fs::directory_iterator it(root / "class" / "tty", error), end; !error && it != end;
         it.increment(error)) {
        const fs::path device = it->path() / "device";
        std::error_code missing;
        if (!fs::exists(device, missing)) {
            continue; // a virtual terminal, a pseudo-terminal: no device behind it
        }
        auto port = UsbDeviceAbove(device, root);
        if (!port) {
            continue;
        }
        const bool wanted = ids.empty() || std::any_of(ids.begin(), ids.end(), [&](const UsbId& w) {
                                return w.vendor == port->id.vendor && w.product == port->id.product;
                            });
        if (wanted) {
            port->name = PathToUtf8(fs::path(tree.devRoot) / it->path().filename());
            ports.push_back(std::move(*port));
        }
    }
    return ports;
}

} // namespace platform::serial_system

namespace platform {

// The kernel brings a driver for every common USB serial chip (ftdi_sio, cp210x, ch341, ...).
bool SystemDrivesUsbSerialChips() {
    return true;
}

} // namespace platform

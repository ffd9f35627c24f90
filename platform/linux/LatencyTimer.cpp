// The USB serial chip's latency timer on Linux: an attribute of the port in the sysfs tree, which
// the chip's driver offers, or else the serial driver's low-latency flag.

#include "platform/SerialPortSystem.h"
#include "platform/linux/DeviceTree.h"
#include "platform/posix/SystemPort.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::serial_system {

namespace fs = std::filesystem;

namespace {

// The port's folder in the sysfs tree: under its own name, or under the name of the device that a
// link such as /dev/serial/by-id/... points to.
fs::path SysfsTtyFolder(const std::string& name) {
    const DeviceTree tree = CurrentDeviceTree();
    const fs::path classTty = fs::path(tree.sysRoot) / "class" / "tty";
    std::error_code error;
    const fs::path own = classTty / fs::path(name).filename();
    if (fs::exists(own, error)) {
        return own;
    }
    const fs::path resolved = fs::canonical(name, error);
    if (!error) {
        const fs::path target = classTty / resolved.filename();
        if (fs::exists(target, error)) {
            return target;
        }
    }
    return {};
}

} // namespace

SerialError SetLatencyTimer(SystemPort& port, std::uint8_t milliseconds) {
    SerialError result = SerialError::unsupported;
    // The chip's driver offers the timer as a sysfs attribute of the port, writable only where the
    // system allows it (a udev rule, or the superuser).
    const fs::path folder = SysfsTtyFolder(port.name);
    if (!folder.empty()) {
        const fs::path attribute = folder / "device" / "latency_timer";
        std::error_code error;
        if (fs::exists(attribute, error)) {
            std::ofstream file(attribute);
            file << static_cast<unsigned>(milliseconds);
            file.flush();
            if (file) {
                return SerialError::none;
            }
            result = SerialError::accessDenied;
        }
    }
    // Else the serial driver's low-latency flag, which any user of the port may set and which
    // the chip's driver turns into a timer of 1 ms.
    if (milliseconds <= 1) {
        serial_struct serial{};
        if (::ioctl(port.fd, TIOCGSERIAL, &serial) == 0) {
            serial.flags |= ASYNC_LOW_LATENCY;
            if (::ioctl(port.fd, TIOCSSERIAL, &serial) == 0) {
                return SerialError::none;
            }
            if (errno == EPERM || errno == EACCES) {
                result = SerialError::accessDenied;
            }
        }
    }
    return result;
}

SerialError GetLatencyTimer(SystemPort& port, std::uint8_t& milliseconds) {
    const fs::path folder = SysfsTtyFolder(port.name);
    if (folder.empty()) {
        return SerialError::unsupported;
    }
    std::ifstream file(folder / "device" / "latency_timer");
    unsigned value = 0;
    if (!file || !(file >> value) || value > 255) {
        return SerialError::unsupported;
    }
    milliseconds = static_cast<std::uint8_t>(value);
    return SerialError::none;
}

} // namespace platform::serial_system

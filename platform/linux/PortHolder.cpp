// The program that holds a port, from Linux's process folders: every open descriptor of a process
// is a link in /proc/PID/fd to what it has open.

#include "platform/posix/PortOwner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::serial_system {

namespace fs = std::filesystem;

namespace {

bool IsProcessId(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether one of the process's descriptors leads to the device; a process whose folder the user
// may not read has none that counts.
bool HoldsDevice(const fs::path& process, const struct stat& device) {
    std::error_code error;
    for (fs::directory_iterator it(process / "fd", error), end; !error && it != end;
         it.increment(error)) {
        struct stat target {};
        if (::stat(it->path().c_str(), &target) == 0 && SameFile(target, device)) {
            return true;
        }
    }
    return false;
}

std::string ProgramName(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

} // namespace

void DescribeHolder(const std::string& name, SerialOpenFailure& failure) {
    struct stat device {};
    if (::stat(name.c_str(), &device) != 0) {
        return;
    }
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string id = it->path().filename().string();
        if (!IsProcessId(id) || !HoldsDevice(it->path(), device)) {
            continue;
        }
        failure.holder = ProgramName(it->path());
        failure.holderPid = std::stol(id);
        return;
    }
}

} // namespace platform::serial_system

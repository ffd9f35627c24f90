// The group that owns a port's device, from the device node and the group database.

#include "platform/posix/PortOwner.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::serial_system {

namespace {

// Whether the process runs with this group: it is the groups of the session's login that count.
bool InSessionGroups(gid_t group) {
    if (::getegid() == group) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.end();
}

// Whether the group database lists this user in the group, as it does right after usermod.
bool ListedInGroup(const group& entry) {
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr) {
        return false;
    }
    if (user->pw_gid == entry.gr_gid) {
        return true;
    }
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member) {
        if (std::strcmp(*member, user->pw_name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void DescribeAccess(const std::string& name, SerialOpenFailure& failure) {
    struct stat node {};
    if (::stat(name.c_str(), &node) != 0) {
        return;
    }
    const group* entry = ::getgrgid(node.st_gid);
    if (entry == nullptr) {
        return;
    }
    failure.group = entry->gr_name;
    if (InSessionGroups(node.st_gid)) {
        failure.membership = GroupMembership::active;
    } else if (ListedInGroup(*entry)) {
        failure.membership = GroupMembership::sinceLogin;
    } else {
        failure.membership = GroupMembership::none;
    }
}

} // namespace platform::serial_system

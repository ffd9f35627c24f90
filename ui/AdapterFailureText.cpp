/*
 * Turns adapter failures into text for the user by picking a string-table entry from the fault and
 * filling in the port and, where the system reported them, the group, the holding process or the
 * system's own message. The list form builds on the single-failure form, so a change to one
 * fault's wording shows up in both.
 */
#include "AdapterFailureText.h"

#include "platform/SerialPort.h"
#include "res/ResourceIds.h"
#include "ui/UserTexts.h"

namespace {

// Reached only for noPermission. A named group lets the text say whether the user is outside it,
// joined it since logging in, or is already in it.
std::string NoPermissionText(const AdapterFailure& failure) {
    const platform::SerialOpenFailure& system = failure.system;
    // Without a group name there is no advice to give, so only the port is named.
    if (system.group.empty()) {
        return UserString(res::IDS_NO_PERMISSION, {failure.port});
    }
    switch (system.membership) {
    case platform::GroupMembership::none:
        return UserString(res::IDS_NO_PERMISSION_NOT_MEMBER, {failure.port, system.group});
    case platform::GroupMembership::sinceLogin:
        return UserString(res::IDS_NO_PERMISSION_SINCE_LOGIN, {failure.port, system.group});
    case platform::GroupMembership::active:
        return UserString(res::IDS_NO_PERMISSION_MEMBER, {failure.port, system.group});
    // An unknown membership falls through to the plain text below, the same one used when no group
    // is known.
    case platform::GroupMembership::unknown:
        break;
    }
    return UserString(res::IDS_NO_PERMISSION, {failure.port});
}

} // namespace

std::string AdapterFailureText(const AdapterFailure& failure) {
    const platform::SerialOpenFailure& system = failure.system;
    switch (failure.fault) {
    case AdapterFault::notFound:
        return UserString(res::IDS_NOT_CONNECTED);
    case AdapterFault::noPermission:
        return NoPermissionText(failure);
    case AdapterFault::inUse:
        // The holding process is named, with its id, only when the system reported a holder;
        // otherwise only the port is named.
        if (system.holder.empty()) {
            return UserString(res::IDS_IN_USE, {failure.port});
        }
        return UserString(res::IDS_IN_USE_BY,
                          {failure.port, system.holder, std::to_string(system.holderPid)});
    case AdapterFault::gone:
        return UserString(res::IDS_PORT_GONE, {failure.port});
    case AdapterFault::lineRefused:
        return UserString(res::IDS_LINE_REFUSED, {failure.port});
    // The braces give the local text its own scope inside the switch.
    case AdapterFault::libraryCannotOpen: {
        std::string text = UserString(res::IDS_LIBRARY_CANNOT_OPEN, {failure.port});
        // Where the system drives the chip itself, its serial port is the way round the library.
        if (platform::SystemDrivesUsbSerialChips()) {
            text += ' ';
            text += UserString(res::IDS_LIBRARY_SERIAL_PORT);
        }
        return text;
    }
    case AdapterFault::noEcho:
        return UserString(res::IDS_NO_ECHO, {failure.port});
    case AdapterFault::otherEcho:
        return UserString(res::IDS_OTHER_ECHO, {failure.port});
    case AdapterFault::noAnswer:
        return UserString(res::IDS_NO_ANSWER, {failure.port});
    // other, like any value not listed here, ends in the generic text that carries the system's
    // own message.
    case AdapterFault::other:
        break;
    }
    return UserString(res::IDS_PORT_SYSTEM_ERROR, {failure.port, system.systemText});
}

// For example, one failure gives its own text with no heading, while two failures give the heading
// followed by two lines, each started by a newline.
std::string AdapterFailureText(const std::vector<AdapterFailure>& failures) {
    if (failures.empty()) {
        return UserString(res::IDS_NOT_CONNECTED);
    }
    if (failures.size() == 1) {
        return AdapterFailureText(failures.front());
    }
    std::string text = UserString(res::IDS_NO_PORT_ANSWERED);
    for (const AdapterFailure& failure : failures) {
        text += '\n';
        text += AdapterFailureText(failure);
    }
    return text;
}

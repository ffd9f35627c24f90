#pragma once

#include "WindowsApi.h"

namespace platform {

// Whether the standard handle leads somewhere: a console, a file or a pipe that a parent gave. A
// windowed program started from Explorer or a shortcut has none.
inline bool LeadsSomewhere(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace platform

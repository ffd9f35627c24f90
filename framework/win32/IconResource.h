#pragma once

#include "WindowsApi.h"

namespace framework {

// What an HICON of the framework stands for: the system's icon at the two sizes that a window
// shows, the large one (title bar switcher, pictures, the minimised window) and the small one.
struct IconResource {
    ::HICON largeIcon = nullptr;
    ::HICON smallIcon = nullptr;
};

} // namespace framework

#pragma once

// The handles of framework/NativeWindow.h on Windows: HWND and HMENU, declared as <windows.h>
// declares them (STRICT), so that the framework's headers need not include it.

struct HWND__;
struct HMENU__;

namespace framework {

using NativeWindow = HWND__*;
using NativeMenu = HMENU__*;

} // namespace framework

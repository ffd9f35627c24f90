#pragma once

// The toolkit's own handle of a window or control and of a menu. The framework's shared code only
// keeps, passes and compares these; the backend and the tests' driver use them. The build names
// the backend.

#if defined(TARNWICK_BACKEND_WIN32)

struct HWND__;
struct HMENU__;

namespace platform {
using NativeWindow = HWND__*; // HWND
using NativeMenu = HMENU__*;  // HMENU
} // namespace platform

#elif defined(TARNWICK_BACKEND_QT)

class QWidget;
class QMenu;

namespace platform {
using NativeWindow = QWidget*;
using NativeMenu = QMenu*;
} // namespace platform

#else
#error "The build names the window backend: TARNWICK_BACKEND_QT or TARNWICK_BACKEND_WIN32."
#endif

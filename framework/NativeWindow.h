#pragma once

// The toolkit's own handle of a window or control (NativeWindow) and of a menu (NativeMenu). The
// framework's shared code only keeps, passes and compares these; the backend and the tests' driver
// use them. The build names the backend, whose folder declares them.

#if defined(TARNWICK_BACKEND_WIN32)
#include "framework/win32/NativeWindow.h"
#elif defined(TARNWICK_BACKEND_QT)
#include "framework/qt/NativeWindow.h"
#else
#error "The build names the window backend: TARNWICK_BACKEND_QT or TARNWICK_BACKEND_WIN32."
#endif

#pragma once

#include "framework/NativeWindow.h"

namespace res {
struct Icon;
}

namespace framework {

struct IconResource;

// What the framework's shared code asks of the backend's window system: declared once here,
// defined in the backend's folder.

// The top-level window that holds this window or control.
NativeWindow TopLevelWindow(NativeWindow window);
// The modal dialog that runs now, innermost first; null when none does.
NativeWindow ActiveModalWindow();
// The application's window that has the focus; null when none has.
NativeWindow ActiveWindow();

// The system's short sound for a key that does nothing.
void Beep();

// The images of an icon resource, loaded as the backend draws them. Never destroyed.
const IconResource* LoadIconImages(const res::Icon& icon);

} // namespace framework

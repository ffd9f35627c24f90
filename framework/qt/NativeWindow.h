#pragma once

// The handles of framework/NativeWindow.h on Qt: the widgets themselves.

class QWidget;
class QMenu;

namespace platform {

using NativeWindow = QWidget*;
using NativeMenu = QMenu*;

} // namespace platform

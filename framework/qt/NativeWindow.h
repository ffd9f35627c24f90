#pragma once

// The handles of framework/NativeWindow.h on Qt: the widgets themselves.

class QWidget;
class QMenu;

namespace framework {

using NativeWindow = QWidget*;
using NativeMenu = QMenu*;

} // namespace framework

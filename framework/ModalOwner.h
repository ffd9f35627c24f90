#pragma once

#include "framework/NativeWindow.h"

namespace framework {

class CDialog;
class CWnd;

// The window that a dialog or box is modal over: its owner's, else the active modal dialog, else
// the application's main window (unless that is the dialog that opens), else the active window.
NativeWindow ModalOwner(const CWnd* owner, const CDialog* opening = nullptr);

} // namespace framework

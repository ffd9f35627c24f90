#pragma once

#include "framework/ApiNameCheck.h"
#include "framework/NativeWindow.h"

#include <string>

namespace framework {

class CDialog;

// A rectangle in pixels; right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// One window or control of a dialog. A control object is attached to its control by the data
// exchange (DDX_Control) or by SubclassDlgItem, and detached when the dialog's window goes.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    // Enables or disables input; returns whether it was disabled before.
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    // The control's id in its dialog's template; 0 for a window.
    int GetDlgCtrlID() const;

    void SetFocus();

    // Attaches this object to the control with this id of a dialog whose window exists.
    bool SubclassDlgItem(int id, CDialog& parent);

    // Attached to a window or control.
    bool IsAttached() const { return handle_ != nullptr; }

    // The toolkit's window or control behind this object, for the backend and tests; null while
    // detached.
    NativeWindow GetSafeHwnd() const { return handle_; }

private:
    friend class CDialog;
    void Attach(NativeWindow handle, int id, CDialog* parent);
    void Detach();

    NativeWindow handle_ = nullptr;
    int id_ = 0;
    CDialog* parent_ = nullptr;
};

} // namespace framework

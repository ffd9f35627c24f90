// CWnd's work on the window behind it.

#include "framework/CWnd.h"

#include "WindowsApi.h"
#include "platform/win32/Utf16.h"

namespace framework {

namespace {

std::wstring TextOf(HWND window) {
    std::wstring value(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    value.resize(static_cast<size_t>(
        ::GetWindowTextW(window, value.data(), static_cast<int>(value.size()))));
    return value;
}

} // namespace

bool CWnd::EnableWindow(bool enable) {
    if (handle_ == nullptr) {
        return true;
    }
    return ::EnableWindow(handle_, enable ? TRUE : FALSE) != FALSE;
}

bool CWnd::IsWindowEnabled() const {
    return handle_ != nullptr && ::IsWindowEnabled(handle_) != FALSE;
}

void CWnd::SetWindowText(const std::string& text) {
    if (handle_ == nullptr) {
        return;
    }
    // Setting the text a control already shows changes nothing on the screen, yet costs a store,
    // notifications and a repaint; the dialog sets its texts again on every refresh. Reading the
    // text of one's own control is a call inside the process.
    const std::wstring value = platform::Widen(text);
    if (TextOf(handle_) == value) {
        return;
    }
    ::SetWindowTextW(handle_, value.c_str());
}

std::string CWnd::GetWindowText() const {
    if (handle_ == nullptr) {
        return {};
    }
    return platform::Narrow(TextOf(handle_));
}

void CWnd::SetFocus() {
    if (handle_ != nullptr) {
        ::SetFocus(handle_);
    }
}

} // namespace framework

// CWnd's work on the window behind it.

#include "platform/CWnd.h"

#include "Utf16.h"
#include "WindowsApi.h"

namespace platform {

bool CWnd::EnableWindow(bool enable) {
    if (handle_ == nullptr) {
        // Without a window this reports true; otherwise the result is what the system returns,
        // which is nonzero when the window was disabled before the call.
        return true;
    }
    return ::EnableWindow(handle_, enable ? TRUE : FALSE) != FALSE;
}

bool CWnd::IsWindowEnabled() const {
    return handle_ != nullptr && ::IsWindowEnabled(handle_) != FALSE;
}

void CWnd::SetWindowText(const std::string& text) {
    if (handle_ != nullptr) {
        const std::wstring value = Widen(text);
        ::SetWindowTextW(handle_, value.c_str());
    }
}

std::string CWnd::GetWindowText() const {
    if (handle_ == nullptr) {
        return {};
    }
    // One more than the length makes room for the terminating null; the resize then cuts the
    // string to the count copied, so "OK" uses a buffer of 3 and keeps 2.
    std::wstring value(static_cast<size_t>(::GetWindowTextLengthW(handle_)) + 1, L'\0');
    value.resize(static_cast<size_t>(
        ::GetWindowTextW(handle_, value.data(), static_cast<int>(value.size()))));
    return Narrow(value);
}

void CWnd::SetFocus() {
    if (handle_ != nullptr) {
        ::SetFocus(handle_);
    }
}

} // namespace platform

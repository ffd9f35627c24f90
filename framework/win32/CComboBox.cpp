/*
 * Wraps a combo box's item count, selection and item list in CB_ messages. Each method first
 * checks for a window and answers 0 or CB_ERR without one, and negative replies from the control
 * become CB_ERR.
 */
#include "framework/CComboBox.h"

#include "WindowsApi.h"
#include "platform/win32/Utf16.h"

namespace framework {

int CComboBox::GetCount() const {
    return GetSafeHwnd() != nullptr
               ? static_cast<int>(::SendMessageW(GetSafeHwnd(), CB_GETCOUNT, 0, 0))
               : 0;
}

int CComboBox::GetCurSel() const {
    if (GetSafeHwnd() == nullptr) {
        return CB_ERR;
    }
    const auto index = static_cast<int>(::SendMessageW(GetSafeHwnd(), CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL answers negative when nothing is selected, and any negative value is reported
    // as CB_ERR.
    return index >= 0 ? index : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    if (GetSafeHwnd() == nullptr) {
        return CB_ERR;
    }
    // An index outside the list clears the selection, as -1 does.
    const bool valid = index >= 0 && index < GetCount();
    ::SendMessageW(GetSafeHwnd(), CB_SETCURSEL, static_cast<WPARAM>(valid ? index : -1), 0);
    // The index comes back only when it was in range: SetCurSel(5) on a three-item list sends -1
    // and returns CB_ERR.
    return valid ? index : CB_ERR;
}

int CComboBox::AddString(const std::string& text) {
    if (GetSafeHwnd() == nullptr) {
        return CB_ERR;
    }
    const std::wstring item = platform::Widen(text);
    const auto index = static_cast<int>(
        ::SendMessageW(GetSafeHwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
    // The index is where the control placed the item, which for a sorted box need not be the end;
    // a failed add comes back as CB_ERR.
    return index >= 0 ? index : CB_ERR;
}

} // namespace framework

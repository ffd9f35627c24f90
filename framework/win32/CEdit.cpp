/*
 * Sets an edit control's read-only state and selection, and reads the state back from its style
 * bits; without a window the setters do nothing and IsReadOnly reports false.
 */
#include "framework/CEdit.h"

#include "WindowsApi.h"

namespace framework {

void CEdit::SetReadOnly(bool readOnly) {
    if (GetSafeHwnd() != nullptr) {
        ::SendMessageW(GetSafeHwnd(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }
}

bool CEdit::IsReadOnly() const {
    return GetSafeHwnd() != nullptr &&
           (::GetWindowLongPtrW(GetSafeHwnd(), GWL_STYLE) & ES_READONLY) != 0;
}

void CEdit::SetSel(int start, int end) {
    if (GetSafeHwnd() != nullptr) {
        // An end of -1 selects to the end of the text.
        ::SendMessageW(GetSafeHwnd(), EM_SETSEL, static_cast<WPARAM>(start),
                       static_cast<LPARAM>(end));
    }
}

} // namespace framework

#include "framework/CButton.h"

#include "WindowsApi.h"

namespace framework {

int CButton::GetCheck() const {
    return GetSafeHwnd() != nullptr &&
                   ::SendMessageW(GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED
               ? BST_CHECKED
               : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    HWND button = GetSafeHwnd();
    if (button == nullptr) {
        return;
    }
    // A button already in the state is left alone: checking an automatic radio button walks its
    // whole group to clear the others, which under Wine is some 65 server round trips, and the
    // dialog puts its members into the controls three times on the way to its window.
    const WPARAM state = check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(::SendMessageW(button, BM_GETCHECK, 0, 0)) != state) {
        ::SendMessageW(button, BM_SETCHECK, state, 0);
    }
}

} // namespace framework

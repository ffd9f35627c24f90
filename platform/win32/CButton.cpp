/*
 * Reads and sets a button's check through BM_ messages in two states only; without a window it
 * reads unchecked and sets nothing.
 */
#include "platform/CButton.h"

#include "WindowsApi.h"

namespace platform {

int CButton::GetCheck() const {
    return GetSafeHwnd() != nullptr &&
                   ::SendMessageW(GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED
               ? BST_CHECKED
               : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    if (GetSafeHwnd() != nullptr) {
        ::SendMessageW(GetSafeHwnd(), BM_SETCHECK,
                       static_cast<WPARAM>(check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED), 0);
    }
}

} // namespace platform

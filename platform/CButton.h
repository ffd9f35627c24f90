#pragma once

#include "platform/ApiNameCheck.h"
#include "platform/CWnd.h"

namespace platform {

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// A push button, check box or radio button.
class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

} // namespace platform

#pragma once

#include "platform/ApiNameCheck.h"
#include "platform/CWnd.h"
#include "platform/UiConstants.h"

namespace platform {

// A push button, check box or radio button.
class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

} // namespace platform

#pragma once

#include "framework/ApiNameCheck.h"
#include "framework/CWnd.h"
#include "framework/UiConstants.h"

namespace framework {

// A push button, check box or radio button.
class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

} // namespace framework

#pragma once

#include "framework/CDialog.h"

// The About box: icon, version line and rights line, closed with its OK button.
class CAboutDlg : public framework::CDialog {
public:
    CAboutDlg();
};

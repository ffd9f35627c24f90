#pragma once

#include "framework/ApiNameCheck.h"
#include "framework/CWnd.h"
#include "framework/UiConstants.h"

#include <string>

namespace framework {

// A drop-down list.
class CComboBox : public CWnd {
public:
    int GetCount() const;
    // The selected item's index; CB_ERR when none is selected.
    int GetCurSel() const;
    // Selects an item; -1 clears the selection. Returns CB_ERR for an index outside the list.
    int SetCurSel(int index);
    int AddString(const std::string& text);
};

} // namespace framework

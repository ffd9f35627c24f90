#pragma once

#include "framework/CWnd.h"

namespace framework {

// A one-line edit box.
class CEdit : public CWnd {
public:
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;

    // Selects the characters from start up to end; end -1 selects to the end of the text.
    void SetSel(int start, int end);
};

} // namespace framework

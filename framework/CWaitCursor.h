#pragma once

namespace framework {

// Shows the wait cursor over the whole application while it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Whether a CWaitCursor is showing the wait cursor now.
bool IsWaitCursorShown();

} // namespace framework

#include "framework/CWaitCursor.h"

#include "WindowsApi.h"

namespace framework {

namespace {

// The wait cursors that live now; the windows' WM_SETCURSOR keeps the cursor while there are any.
int waitCursors = 0;
HCURSOR restoredCursor = nullptr;

} // namespace

CWaitCursor::CWaitCursor() {
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    if (waitCursors++ == 0) {
        restoredCursor = previous;
    }
}

CWaitCursor::~CWaitCursor() {
    if (--waitCursors == 0) {
        ::SetCursor(restoredCursor != nullptr ? restoredCursor : ::LoadCursorW(nullptr, IDC_ARROW));
        restoredCursor = nullptr;
    }
}

bool IsWaitCursorShown() {
    return waitCursors > 0;
}

} // namespace framework

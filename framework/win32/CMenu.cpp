#include "framework/CMenu.h"

#include "WindowsApi.h"
#include "platform/win32/Utf16.h"

namespace framework {

// The window's system menu gives its items' ids to the window as WM_SYSCOMMAND, which the dialog
// procedure hands to HandleSystemCommand.
bool CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    if ((flags & MF_SEPARATOR) != 0) {
        return ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr) != FALSE;
    }
    const std::wstring caption = platform::Widen(text);
    return ::AppendMenuW(menu_, MF_STRING | (flags & MF_GRAYED), id, caption.c_str()) != FALSE;
}

} // namespace framework

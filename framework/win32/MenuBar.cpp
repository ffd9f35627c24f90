/*
 * Builds a menu bar from a resource's flat item list. Each popup item opens a submenu, and the
 * items after it go into that submenu.
 */
#include "MenuBar.h"

#include "platform/win32/Utf16.h"
#include "res/ResourceLookup.h"

namespace framework {

HMENU BuildMenuBar(const res::Menu& menu, res::Language language) {
    HMENU bar = ::CreateMenu();
    // The popup being filled. Commands that come before the first popup go on the bar itself, and
    // separators before it are dropped.
    HMENU popup = nullptr;
    for (const res::MenuItem& item : menu.items) {
        const std::wstring text = platform::Widen(res::TextIn(item.text, language));
        switch (item.kind) {
        case res::MenuItemKind::Popup:
            popup = ::CreatePopupMenu();
            ::AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                          text.c_str());
            break;
        case res::MenuItemKind::Separator:
            if (popup != nullptr) {
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            }
            break;
        case res::MenuItemKind::Command:
            ::AppendMenuW(popup != nullptr ? popup : bar, MF_STRING, item.id, text.c_str());
            break;
        }
    }
    return bar;
}

} // namespace framework

// The keyboard of a dialog window: the system's key messages as the framework's, for the keys that
// every dialog handles itself (framework/DialogKeys.cpp), and what only the system's controls and
// menu know; what is left goes on to the dialog manager.

#include "DialogImpl.h"
#include "framework/Mnemonic.h"
#include "framework/WindowSystem.h"

#include <cwctype>

namespace framework {

namespace {

bool IsDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The keys that type a character: letters, digits and the punctuation keys.
bool IsCharacterKey(unsigned key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
           (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) || key == 0xE2;
}

// The character that "&" marks in a caption, lower-cased; 0 when there is none.
wchar_t Mnemonic(std::wstring_view text) {
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(MnemonicOf(text))));
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The control of the dialog that the key goes to: the window itself or one of its parents
// (a combo box's inner parts), else null.
CDialog::Impl::Control* TargetControl(CDialog::Impl& impl, HWND receiver) {
    for (HWND window = receiver; window != nullptr && window != impl.window->dialog;
         window = ::GetParent(window)) {
        if (CDialog::Impl::Control* control = impl.FindControl(window)) {
            return control;
        }
    }
    return nullptr;
}

} // namespace

bool OfferKey(CDialog::Impl& impl, const MSG& message) {
    KeyMessage key;
    key.virtualKey = static_cast<unsigned>(message.wParam);
    key.control = IsDown(VK_CONTROL);
    key.shift = IsDown(VK_SHIFT);
    // The context bit says Alt was down when the key was pressed.
    key.alt = IsDown(VK_MENU) || (message.lParam & (1 << 29)) != 0;
    key.character = IsCharacterKey(key.virtualKey);
    return impl.OfferKey(key, TargetControl(impl, message.hwnd));
}

bool CDialog::Impl::IsDropDownOpen(const Control& control) const {
    return control.resource->kind == res::ControlKind::DropDownList &&
           ::SendMessageW(control.handle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// Whether a top-level item of the window's menu bar, or a control of the dialog that shows its
// mnemonic, takes Alt with this key's character; the dialog manager then carries it out.
bool CDialog::Impl::MnemonicTakes(const KeyMessage& key) const {
    const auto character = static_cast<wchar_t>(
        std::towlower(static_cast<wint_t>(::MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_CHAR))));
    if (character == 0) {
        return false;
    }
    if (HMENU menu = window->menu) {
        const int count = ::GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), buffer, 256, MF_BYPOSITION);
            if (Mnemonic(buffer) == character) {
                return true;
            }
        }
    }
    for (const Control& control : controls) {
        if (MarksMnemonic(*control.resource) && ::IsWindowVisible(control.handle) &&
            Mnemonic(WindowText(control.handle)) == character) {
            return true;
        }
    }
    return false;
}

void Beep() {
    ::MessageBeep(0);
}

} // namespace framework

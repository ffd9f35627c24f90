// The keyboard of a dialog window: every press goes to FilterMessage first, then the keys that the
// framework's dialogs handle themselves (Enter, Escape, F1, Alt+F4, Alt with a character that
// nothing takes); what is left goes on to the dialog manager.

#include "DialogImpl.h"
#include "Utf16.h"

#include <cwctype>

namespace platform {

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
wchar_t Mnemonic(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&') {
            if (text[i + 1] != L'&') {
                return static_cast<wchar_t>(std::towlower(text[i + 1]));
            }
            ++i; // "&&" is a plain ampersand
        }
    }
    return 0;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Whether a top-level item of the window's menu bar, or a control of the dialog that shows its
// mnemonic, takes Alt with this character.
bool IsTakenByMnemonic(const CDialog::Impl& impl, wchar_t character) {
    if (HMENU menu = impl.window->menu) {
        const int count = ::GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), buffer, 256, MF_BYPOSITION);
            if (Mnemonic(buffer) == character) {
                return true;
            }
        }
    }
    for (const CDialog::Impl::Control& control : impl.controls) {
        const bool showsMnemonic = control.resource->kind != res::ControlKind::Edit &&
                                   control.resource->kind != res::ControlKind::DropDownList &&
                                   control.resource->kind != res::ControlKind::Slider &&
                                   control.resource->kind != res::ControlKind::Picture &&
                                   (control.resource->style & res::style::NoPrefix) == 0;
        if (showsMnemonic && ::IsWindowVisible(control.handle) &&
            Mnemonic(WindowText(control.handle)) == character) {
            return true;
        }
    }
    return false;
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

bool IsOpenList(const CDialog::Impl::Control* control) {
    return control != nullptr && control->resource->kind == res::ControlKind::DropDownList &&
           ::SendMessageW(control->handle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool DialogKey(CDialog::Impl& impl, const KeyMessage& key, CDialog::Impl::Control* target) {
    CDialog& owner = impl.owner;
    const bool noModifier = !key.control && !key.shift && !key.alt;
    // An open list takes Enter and Escape itself, to close.
    if ((key.virtualKey == VK_RETURN || key.virtualKey == VK_ESCAPE) && noModifier &&
        IsOpenList(target)) {
        return false;
    }
    if (key.virtualKey == VK_RETURN && noModifier) {
        // A focused push button is pressed; otherwise the default button's command, or OK.
        if (target != nullptr && target->resource->kind == res::ControlKind::PushButton) {
            owner.SendCommand(static_cast<unsigned>(target->resource->id));
            return true;
        }
        const unsigned command = impl.DefaultCommand();
        const CDialog::Impl::Control* control = impl.FindControl(static_cast<int>(command));
        if (control == nullptr || ::IsWindowEnabled(control->handle)) {
            owner.SendCommand(command);
        }
        return true;
    }
    if (key.virtualKey == VK_ESCAPE && noModifier) {
        owner.SendCommand(IDCANCEL);
        return true;
    }
    if (key.virtualKey == VK_F1 && noModifier) {
        owner.SendCommand(ID_HELP);
        return true;
    }
    if (key.virtualKey == VK_F4 && key.alt && !key.control && !key.shift) {
        owner.HandleSystemCommand(SC_CLOSE, 0);
        return true;
    }
    // Alt with a character is for the menu bar and the controls' mnemonics; what none of them
    // takes goes to no control (a list would search its items with it), and beeps.
    if (key.alt && !key.control && IsCharacterKey(key.virtualKey)) {
        const auto character = static_cast<wchar_t>(
            std::towlower(static_cast<wint_t>(::MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_CHAR))));
        if (character != 0 && IsTakenByMnemonic(impl, character)) {
            return false;
        }
        ::MessageBeep(0);
        return true;
    }
    return false;
}

} // namespace

bool OfferKey(CDialog::Impl& impl, const MSG& message) {
    KeyMessage key;
    key.virtualKey = static_cast<unsigned>(message.wParam);
    key.control = IsDown(VK_CONTROL);
    key.shift = IsDown(VK_SHIFT);
    // The context bit says Alt was down when the key was pressed.
    key.alt = IsDown(VK_MENU) || (message.lParam & (1 << 29)) != 0;
    CDialog::Impl::Control* target = TargetControl(impl, message.hwnd);
    key.target = target != nullptr ? impl.ControlObject(*target) : &impl.owner;
    if (impl.owner.FilterMessage(key)) {
        return true;
    }
    if (impl.ended || impl.window == nullptr) {
        return true;
    }
    return DialogKey(impl, key, target);
}

} // namespace platform

// The keys that every framework dialog handles itself, decided here once for every backend; the
// backend turns its key presses into KeyMessages and answers what only its controls know.

#include "DialogImpl.h"
#include "KeyMessage.h"
#include "UiConstants.h"
#include "WindowSystem.h"

namespace framework {

bool CDialog::Impl::OfferKey(KeyMessage key, Control* target) {
    key.target = target != nullptr ? ControlObject(*target) : &owner;
    if (owner.FilterMessage(key)) {
        return true;
    }
    // FilterMessage may have ended the dialog: the key has nowhere left to go.
    if (ended || !HasWindow()) {
        return true;
    }
    const bool plain = !key.control && !key.shift && !key.alt;
    // An open list takes Enter and Escape itself, to close.
    if ((key.virtualKey == VK_RETURN || key.virtualKey == VK_ESCAPE) && plain &&
        target != nullptr && IsDropDownOpen(*target)) {
        return false;
    }
    if (key.virtualKey == VK_RETURN && plain) {
        // A focused push button is pressed; otherwise the default button's command, or OK.
        if (target != nullptr && target->resource->kind == res::ControlKind::PushButton) {
            owner.SendCommand(static_cast<unsigned>(target->resource->id));
            return true;
        }
        const unsigned command = DefaultCommand();
        Control* control = FindControl(static_cast<int>(command));
        if (control == nullptr || ControlObject(*control)->IsWindowEnabled()) {
            owner.SendCommand(command);
        }
        return true;
    }
    if (key.virtualKey == VK_ESCAPE && plain) {
        owner.SendCommand(IDCANCEL);
        return true;
    }
    if (key.virtualKey == VK_F1 && plain) {
        owner.SendCommand(ID_HELP);
        return true;
    }
    if (key.virtualKey == VK_F4 && key.alt && !key.control && !key.shift) {
        owner.HandleSystemCommand(SC_CLOSE, 0);
        return true;
    }
    // Alt with a character is for the menu bar and the controls' mnemonics; what none of them
    // takes goes to no control (a list would search its items with it), and beeps.
    if (key.alt && !key.control && key.character) {
        if (MnemonicTakes(key)) {
            return false;
        }
        Beep();
        return true;
    }
    return false;
}

} // namespace framework

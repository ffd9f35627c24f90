// The keyboard of a dialog window: every press goes to FilterMessage first, then the keys that a
// Windows dialog handles itself (Enter, Escape, F1, Alt+F4, Alt with a character).

#include "DialogImpl.h"

#include <QApplication>
#include <QPushButton>

namespace platform {

namespace {

// Qt numbers the keys that type a character below its special keys (Escape is the first of those).
bool IsCharacterKey(int key) {
    return key >= Qt::Key_Space && key < Qt::Key_Escape;
}

unsigned VirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<unsigned>(key); // the same codes as the upper-case letters and digits
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

bool DialogKey(CDialog::Impl& impl, const QKeyEvent& event, QWidget& receiver) {
    CDialog& owner = impl.owner;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // A focused push button is pressed; otherwise the default button's command, or OK.
        if (auto* button = qobject_cast<QPushButton*>(&receiver)) {
            button->click();
            return true;
        }
        const unsigned command = impl.DefaultCommand();
        const CDialog::Impl::Control* control = impl.FindControl(static_cast<int>(command));
        if (control == nullptr || control->handle->isEnabled()) {
            owner.SendCommand(command);
        }
        return true;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        owner.SendCommand(IDCANCEL);
        return true;
    }
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        owner.SendCommand(ID_HELP);
        return true;
    }
    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        owner.HandleSystemCommand(SC_CLOSE, 0);
        return true;
    }
    // Alt with a character is for mnemonics and menus, which Qt's shortcuts tried before the press
    // came here; a dialog hands what none of them took to no control (a combo box would search
    // its items with it), and beeps.
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
        IsCharacterKey(key)) {
        QApplication::beep();
        return true;
    }
    return false;
}

} // namespace

bool OfferKey(CDialog::Impl& impl, QKeyEvent& event, QWidget& receiver) {
    KeyMessage message;
    message.virtualKey = VirtualKey(event.key());
    message.control = event.modifiers().testFlag(Qt::ControlModifier);
    message.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    message.alt = event.modifiers().testFlag(Qt::AltModifier);
    message.target = &impl.owner;
    const QWidget* window = impl.WindowHandle();
    for (QWidget* widget = &receiver; widget != nullptr && widget != window;
         widget = widget->parentWidget()) {
        if (CDialog::Impl::Control* control = impl.FindControl(widget)) {
            message.target = impl.ControlObject(*control);
            break;
        }
    }
    if (impl.owner.FilterMessage(message)) {
        return true;
    }
    return DialogKey(impl, event, receiver);
}

} // namespace platform

// The keyboard of a dialog window: Qt's key presses as the framework's key messages, for the keys
// that every dialog handles itself (framework/DialogKeys.cpp), and what only Qt's controls know.

#include "DialogImpl.h"
#include "framework/WindowSystem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

namespace framework {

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

} // namespace

bool OfferKey(CDialog::Impl& impl, QKeyEvent& event, QWidget& receiver) {
    KeyMessage message;
    message.virtualKey = VirtualKey(event.key());
    message.control = event.modifiers().testFlag(Qt::ControlModifier);
    message.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    message.alt = event.modifiers().testFlag(Qt::AltModifier);
    message.character = IsCharacterKey(event.key());
    CDialog::Impl::Control* target = nullptr;
    const QWidget* window = impl.WindowHandle();
    for (QWidget* widget = &receiver; widget != nullptr && widget != window;
         widget = widget->parentWidget()) {
        if ((target = impl.FindControl(widget)) != nullptr) {
            break;
        }
    }
    return impl.OfferKey(message, target);
}

bool CDialog::Impl::IsDropDownOpen(const Control& control) const {
    const auto* list = qobject_cast<const QComboBox*>(control.handle);
    return list != nullptr && list->view()->isVisible();
}

// Qt's shortcuts, the menu bar's and the controls' mnemonics among them, take their keys before
// the press comes to the dialog: what comes here is what none of them took.
bool CDialog::Impl::MnemonicTakes(const KeyMessage&) const {
    return false;
}

void Beep() {
    QApplication::beep();
}

} // namespace framework

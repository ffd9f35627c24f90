// The window driver on Qt: Qt Test's mouse and keys, and the widgets' own state.

#include "support/WindowDriver.h"

#include "framework/qt/MenuBar.h"
#include "res/ResourceLookup.h"
#include "res/ResourceTypes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace window_driver {

namespace {

// Looks the control up by its template id through the framework and returns the widget behind it.
// It throws a logic_error when the dialog has no such control or the control has no widget, so a
// wrong id fails the test with its number instead of crashing on a null pointer.
QWidget* Widget(framework::CDialog& dialog, int id) {
    framework::CWnd* item = dialog.GetDlgItem(id);
    if (item == nullptr || item->GetSafeHwnd() == nullptr) {
        throw std::logic_error("the dialog has no control " + std::to_string(id));
    }
    return item->GetSafeHwnd();
}

// Casts the control's widget to the Qt class Kind and names the expected kind when the cast fails.
// For example, As<QLineEdit>(dialog, 1001, "edit box") on a check box throws "control 1001 is no
// edit box".
template <typename Kind> Kind* As(framework::CDialog& dialog, int id, const char* kind) {
    auto* widget = qobject_cast<Kind*>(Widget(dialog, id));
    if (widget == nullptr) {
        throw std::logic_error("control " + std::to_string(id) + " is no " + kind);
    }
    return widget;
}

// The dialog's top-level widget. It throws when GetSafeHwnd gives null, so every action that needs
// the window fails loudly while there is none.
QWidget* Window(framework::CDialog& dialog) {
    if (dialog.GetSafeHwnd() == nullptr) {
        throw std::logic_error("the dialog has no window");
    }
    return dialog.GetSafeHwnd();
}

// Turns a Windows virtual-key code into Qt's key. Letters and digits pass through unchanged,
// function keys go by their offset from F1, and the named keys go through the switch. Any other
// code throws, so a test never sends a key that Qt would not recognise.
Qt::Key QtKey(Key key) {
    const unsigned code = key.code;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return static_cast<Qt::Key>(code); // Qt's codes of these keys are their characters
    }
    // Covers the 24 codes from F1 at 0x70 through 0x87. For example, kF4 is 0x73, whose offset 3
    // gives Qt::Key_F1 + 3, which is Qt::Key_F4.
    if (code >= kF1.code && code < kF1.code + 24) {
        return static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(code - kF1.code));
    }
    switch (code) {
    case kBackspace.code:
        return Qt::Key_Backspace;
    case kTab.code:
        return Qt::Key_Tab;
    case kReturn.code:
        return Qt::Key_Return;
    case kEscape.code:
        return Qt::Key_Escape;
    case kSpace.code:
        return Qt::Key_Space;
    case kPageUp.code:
        return Qt::Key_PageUp;
    case kPageDown.code:
        return Qt::Key_PageDown;
    case kEnd.code:
        return Qt::Key_End;
    case kHome.code:
        return Qt::Key_Home;
    case kLeft.code:
        return Qt::Key_Left;
    case kUp.code:
        return Qt::Key_Up;
    case kRight.code:
        return Qt::Key_Right;
    case kDown.code:
        return Qt::Key_Down;
    default:
        throw std::logic_error("no Qt key for virtual key " + std::to_string(code));
    }
}

// Each bit of the mask sets one Qt flag independently. For example, kShift | kCtrl (3) gives Shift
// and Control, and kNoModifier gives no flags.
Qt::KeyboardModifiers QtModifiers(Modifiers modifiers) {
    Qt::KeyboardModifiers qt;
    qt.setFlag(Qt::ShiftModifier, (modifiers & kShift) != 0);
    qt.setFlag(Qt::ControlModifier, (modifiers & kCtrl) != 0);
    qt.setFlag(Qt::AltModifier, (modifiers & kAlt) != 0);
    return qt;
}

// The command's item in the window's menu bar; null when there is none.
QAction* MenuItem(framework::CDialog& dialog, unsigned command) {
    // Searches the window's children for the framework's own menu bar class, which maps command
    // ids to actions. A window without that bar gives null rather than throwing.
    const auto* bar = Window(dialog)->findChild<framework::MenuBar*>();
    return bar != nullptr ? bar->Item(command) : nullptr;
}

} // namespace

// Shows the window, asks for activation and waits at most 5 s for it to become active. Both waits'
// results are ignored, so a timeout lets the test go on and its own checks report what is wrong.
void Show(framework::CDialog& dialog) {
    QWidget* window = Window(dialog);
    window->show();
    window->activateWindow();
    // Sets the application's active window as well as the window's own request, so the focus and
    // key routing treat it as active.
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowExposed(window);
    // Under Wayland the program cannot activate a window; the compositor activates a new one.
    (void)QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000);
}

void Click(framework::CDialog& dialog, int id) {
    QWidget* widget = Widget(dialog, id);
    // On its indicator or caption, as a user clicks a button, wherever its label ends.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // QAbstractButton::click gives the pressed, released and clicked signals that a user's
        // click gives, without depending on where the caption ends.
        button->click();
    } else {
        // Any other control gets a left press and release at the centre of its rectangle, with no
        // modifiers held.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
}

void PressKey(framework::CDialog& dialog, int id, Key key, Modifiers modifiers) {
    // Sends the press and release straight to the control's widget, whether or not it has the
    // focus.
    QTest::keyClick(Widget(dialog, id), QtKey(key), QtModifiers(modifiers));
}

void PressKey(framework::CDialog& dialog, Key key, Modifiers modifiers) {
    QTest::keyClick(Window(dialog), QtKey(key), QtModifiers(modifiers));
}

void PressKeyOnFocus(framework::CDialog& dialog, Key key, Modifiers modifiers) {
    QWidget* window = Window(dialog);
    // The widget that has, or last had, the focus within this window; the key goes to the window
    // when there is none.
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, QtKey(key), QtModifiers(modifiers));
}

void ClickCloseBox(framework::CDialog& dialog) {
    // Goes through the window's close event as the close box does, so the dialog's handling of
    // that event decides what happens.
    Window(dialog)->close();
}

bool IsShown(framework::CDialog& dialog) {
    // Never throws: a dialog without a window counts as not shown.
    return dialog.GetSafeHwnd() != nullptr && dialog.GetSafeHwnd()->isVisible();
}

// Tries each widget kind that shows text. A drop-down list gives its current item's text, which is
// "" when nothing is selected. Any other kind throws.
std::string Text(framework::CDialog& dialog, int id) {
    QWidget* widget = Widget(dialog, id);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().toStdString();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return box->title().toStdString();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        return list->currentText().toStdString();
    }
    throw std::logic_error("control " + std::to_string(id) + " shows no text");
}

void SetText(framework::CDialog& dialog, int id, const std::string& text) {
    // Replaces the whole text at once, so the edit box's change signals fire once for the new text
    // rather than once for each character.
    As<QLineEdit>(dialog, id, "edit box")->setText(QString::fromStdString(text));
}

std::string SelectedText(framework::CDialog& dialog, int id) {
    return As<QLineEdit>(dialog, id, "edit box")->selectedText().toStdString();
}

bool IsReadOnly(framework::CDialog& dialog, int id) {
    return As<QLineEdit>(dialog, id, "edit box")->isReadOnly();
}

bool IsChecked(framework::CDialog& dialog, int id) {
    // A button that is not checkable, such as a plain push button, always reads as unchecked.
    return As<QAbstractButton>(dialog, id, "button")->isChecked();
}

void SetChecked(framework::CDialog& dialog, int id, bool checked) {
    // setChecked changes the state without emitting clicked, which is why no command reaches the
    // framework.
    As<QAbstractButton>(dialog, id, "button")->setChecked(checked);
}

std::vector<std::string> ListItems(framework::CDialog& dialog, int id) {
    const QComboBox* list = As<QComboBox>(dialog, id, "drop-down list");
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) {
        items.push_back(list->itemText(i).toStdString());
    }
    return items;
}

int SelectedIndex(framework::CDialog& dialog, int id) {
    // QComboBox gives -1 when nothing is selected, which is the value the interface promises.
    return As<QComboBox>(dialog, id, "drop-down list")->currentIndex();
}

void SelectListItem(framework::CDialog& dialog, int id, int index) {
    // An index of -1 clears the selection.
    As<QComboBox>(dialog, id, "drop-down list")->setCurrentIndex(index);
}

int FocusedControl(framework::CDialog& dialog) {
    // The application-wide focus widget may belong to another window. It counts only when it is
    // the very widget of one of this dialog's template controls. Controls without an id are
    // skipped, and so is a widget inside a control, such as a combo box's own line edit.
    const QWidget* focus = QApplication::focusWidget();
    const res::Dialog* resource = res::FindDialogTemplate(dialog.GetTemplateId());
    if (focus == nullptr || resource == nullptr) {
        return res::kNoId;
    }
    for (const res::Control& control : resource->controls) {
        const framework::CWnd* item =
            control.id != res::kNoId ? dialog.GetDlgItem(control.id) : nullptr;
        if (item != nullptr && item->GetSafeHwnd() == focus) {
            return control.id;
        }
    }
    return res::kNoId;
}

std::string Title(framework::CDialog& dialog) {
    return Window(dialog)->windowTitle().toStdString();
}

std::vector<std::string> ShownTexts(framework::CDialog& dialog) {
    QWidget* window = Window(dialog);
    // The title comes first, then the labels, the group boxes and the buttons, each kind in
    // findChildren's order rather than the order on the screen.
    std::vector<std::string> texts{window->windowTitle().toStdString()};
    for (const auto* label : window->findChildren<QLabel*>()) {
        texts.push_back(label->text().toStdString());
    }
    for (const auto* group : window->findChildren<QGroupBox*>()) {
        texts.push_back(group->title().toStdString());
    }
    for (const auto* button : window->findChildren<QAbstractButton*>()) {
        texts.push_back(button->text().toStdString());
    }
    return texts;
}

std::vector<std::string> MenuTitles(framework::CDialog& dialog) {
    std::vector<std::string> titles;
    if (const auto* bar = Window(dialog)->findChild<QMenuBar*>()) {
        // Each top-level action of the bar is one menu title. A window without a menu bar gives an
        // empty list.
        for (const QAction* action : bar->actions()) {
            titles.push_back(action->text().toStdString());
        }
    }
    return titles;
}

std::string MenuItemText(framework::CDialog& dialog, unsigned command) {
    const QAction* item = MenuItem(dialog, command);
    // Gives "" both when there is no framework menu bar and when the bar has no item for the
    // command.
    return item != nullptr ? item->text().toStdString() : std::string();
}

bool IsMenuItemShownEnabled(framework::CDialog& dialog, unsigned command) {
    const QAction* item = MenuItem(dialog, command);
    return item != nullptr && item->isEnabled();
}

void ChooseMenuItem(framework::CDialog& dialog, unsigned command) {
    QAction* item = MenuItem(dialog, command);
    if (item == nullptr) {
        throw std::logic_error("the menu has no item " + std::to_string(command));
    }
    item->trigger(); // nothing when it is greyed
}

std::string OpenMenuTitle() {
    // Only a popup that is a QMenu counts. Any other popup, or none at all, gives "".
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr ? menu->title().toStdString() : std::string();
}

void CloseOpenMenu() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // Closes the popup that is on top now; nothing happens when no menu is open.
        menu->close();
    }
}

std::string ClipboardText() {
    // Uses the clipboard's default mode, not the X11 selection.
    return QApplication::clipboard()->text().toStdString();
}

void SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

namespace {

QAccessibleInterface* Accessible(framework::CDialog& dialog, int id) {
    // Qt keeps and owns the interface it returns, so callers never delete it. A widget without an
    // accessible interface throws.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Widget(dialog, id));
    if (accessible == nullptr) {
        throw std::logic_error("control " + std::to_string(id) + " is not accessible");
    }
    return accessible;
}

} // namespace

std::string AccessibleName(framework::CDialog& dialog, int id) {
    QAccessibleInterface* accessible = Accessible(dialog, id);
    // Qt on Linux names a drop-down list by its value and tells its label as the label of it.
    if (accessible->role() == QAccessible::ComboBox) {
        // Each relation pairs another interface with its kind. The first label's name stands for
        // the list's own name.
        const auto labels = accessible->relations(QAccessible::Label);
        if (!labels.isEmpty()) {
            return labels.constFirst().first->text(QAccessible::Name).toStdString();
        }
    }
    return accessible->text(QAccessible::Name).toStdString();
}

std::string AccessibleRole(framework::CDialog& dialog, int id) {
    switch (Accessible(dialog, id)->role()) {
    case QAccessible::PushButton:
        return "push button";
    case QAccessible::CheckBox:
        return "check box";
    case QAccessible::RadioButton:
        return "radio button";
    case QAccessible::Slider:
        return "slider";
    case QAccessible::EditableText:
        return "text";
    case QAccessible::ComboBox:
        return "combo box";
    default:
        return "";
    }
}

std::string AccessibleValue(framework::CDialog& dialog, int id) {
    QAccessibleInterface* accessible = Accessible(dialog, id);
    // The AT-SPI bridge carries a number as a slider's value; its words go as its description.
    const QString description = accessible->text(QAccessible::Description);
    // Prefers the description when it is not empty, else the value. For example, a slider whose
    // description is "50 %" gives that, while one without a description gives its bare value, such
    // as "50".
    return (description.isEmpty() ? accessible->text(QAccessible::Value) : description)
        .toStdString();
}

bool SystemCarriesAccessibleNames() {
    // Qt's own accessibility layer reads the names that the framework sets on widgets, so this
    // backend always carries them.
    return true;
}

void Wait(int milliseconds) {
    // Processes events throughout the wait rather than sleeping, so timers and posted events run.
    QTest::qWait(milliseconds);
}

void RunWhenIdle(std::function<void()> action) {
    // A zero-delay timer fires the next time any event loop processes events, including a dialog's
    // nested modal loop. The action is moved into the timer.
    QTimer::singleShot(0, std::move(action));
}

} // namespace window_driver

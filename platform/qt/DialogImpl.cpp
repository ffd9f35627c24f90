/*
 * Builds a dialog's window from its resource template and routes the window's input through the
 * dialog's message map. CreateWindow lays out an optional menu bar, a client area and one widget
 * per template control, placed by dialog base units and paired with a control object of its class;
 * DestroyWindow detaches those objects and deletes the window. Button clicks and menu picks go to
 * SendCommand, list selections and slider scrolls to registered handlers. Dispatch tries an exact
 * id, then a range, then the application, then closes on OK or Cancel. Key presses reach the
 * owner's FilterMessage before the dialog's own key handling.
 */
#include "DialogImpl.h"

#include "DialogEdit.h"
#include "DialogFont.h"
#include "GroupFrame.h"
#include "IconResource.h"
#include "KeyRouter.h"
#include "QtTranslations.h"
#include "TickSlider.h"
#include "platform/CApplication.h"
#include "platform/CButton.h"
#include "platform/CComboBox.h"
#include "platform/CDataExchange.h"
#include "platform/CEdit.h"
#include "platform/CSliderCtrl.h"
#include "platform/ResourceLookup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace platform {

namespace {

// A Windows static text shows "&x" as an underlined x; a label here shows no mnemonic at all.
QString WithoutMnemonics(const QString& text) {
    // Each '&' drops out and the character after it is kept as it is, so "&&" yields one '&':
    // "Save && &Quit" becomes "Save & Quit". A trailing '&' with nothing after it stays.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// The object of the control's own class, so that GetDlgItem's result can be used as one.
std::unique_ptr<CWnd> MakeItem(res::ControlKind kind) {
    // All three button kinds share CButton; labels, group boxes, pictures and any other kind get a
    // plain CWnd.
    switch (kind) {
    case res::ControlKind::Edit:
        return std::make_unique<CEdit>();
    case res::ControlKind::PushButton:
    case res::ControlKind::CheckBox:
    case res::ControlKind::RadioButton:
        return std::make_unique<CButton>();
    case res::ControlKind::DropDownList:
        return std::make_unique<CComboBox>();
    case res::ControlKind::Slider:
        return std::make_unique<CSliderCtrl>();
    default:
        return std::make_unique<CWnd>();
    }
}

// Qt numbers the keys that type a character below its special keys (Escape is the first of those).
bool IsCharacterKey(int key) {
    // Space itself counts, so Alt+Space falls under the Alt-with-a-character case in DialogKey.
    return key >= Qt::Key_Space && key < Qt::Key_Escape;
}

// Translates a Qt key into the virtual-key code that KeyMessage carries; a key with no entry gives
// 0, and OfferKey still passes it on to FilterMessage.
unsigned VirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<unsigned>(key); // the same codes as the upper-case letters and digits
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Function keys keep their order: Key_F5 gives VK_F1 + 4.
        return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab yet maps to the same code; the shift flag in the message
    // carries the difference.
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

// The template is looked up once, here; resource is null when no template has the id, and
// CreateWindow reads it, so it needs a template that was found.
CDialog::Impl::Impl(CDialog& owner_, unsigned templateId_, CWnd* parent_)
    : owner(owner_), templateId(templateId_), parent(parent_),
      resource(FindDialogTemplate(templateId_)) {}

// An Impl destroyed while its window exists tears the window down first, so attached control
// objects are detached.
CDialog::Impl::~Impl() {
    if (HasWindow()) {
        DestroyWindow();
    }
}

void CDialog::Impl::CreateWindow() {
    // The language is fixed when the window is made; the title, fonts, menu and control texts all
    // take it from here.
    language = ResourceLanguage();
    // A fixed-size window with a caption and a close box, and a minimise box where asked for.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    flags |= (resource->windowStyle & res::window::AppWindow) != 0 ? Qt::Window : Qt::Dialog;
    if ((resource->windowStyle & res::window::MinimizeBox) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    window = new DialogWindow(owner, ModalOwner(parent, &owner), flags);
    // Application-modal: while it is shown, the application's other windows take no input.
    window->setWindowModality(Qt::ApplicationModal);
    window->setWindowTitle(QString::fromStdString(TextIn(resource->title, language)));
    window->setFont(DialogFont(resource->pointSize, language));
    // Base units come from the font just set, so every later conversion of template units depends
    // on setting the font first.
    baseUnits = DialogBaseUnits::Of(window->font());
    KeyRouter::Install();
    FollowInterfaceLanguage();

    // The template's size is in dialog units; the client area gets that size, and the menu bar, if
    // any, sits above it.
    const int width = baseUnits.ToPixelsX(resource->width);
    const int height = baseUnits.ToPixelsY(resource->height);
    int menuHeight = 0;
    // Menu id 0 means no menu; an id with no menu found also gives none, leaving the menu height
    // at zero.
    if (const res::Menu* menu = resource->menu != 0 ? FindMenu(resource->menu) : nullptr) {
        menuBar = new MenuBar(
            *menu, language, UiFont(language), [this](unsigned id) { owner.SendCommand(id); },
            window);
        // The menu bar's preferred height shifts the client area down and adds to the window's
        // height.
        menuHeight = menuBar->sizeHint().height();
        menuBar->setGeometry(0, 0, width, menuHeight);
    }
    client = new ClientArea(owner, window);
    client->setGeometry(0, menuHeight, width, height);

    // Radio buttons share one QButtonGroup until a control with the Group style resets it; the
    // next radio then starts a new one. For radios A (Group) and B, then a check box C (Group),
    // then radio D: A and B share a group, and D starts another because C reset it.
    QButtonGroup* radioGroup = nullptr;
    for (const res::Control& control : resource->controls) {
        if ((control.style & res::style::Group) != 0) {
            radioGroup = nullptr;
        }
        QWidget* widget = CreateControl(control, client);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (radioGroup == nullptr) {
                radioGroup = new QButtonGroup(client);
            }
            radioGroup->addButton(radio);
        }
        std::unique_ptr<CWnd> item = MakeItem(control.kind);
        // The item is bound to its widget and id here; the Control entry then owns it, and
        // clearing controls destroys it.
        item->Attach(widget, control.id, nullptr);
        // The entry keeps a pointer into the template's own control list, valid as long as the
        // template is.
        controls.push_back({&control, widget, std::move(item)});
    }
    // Group boxes frame other controls; under them they would take their mouse clicks.
    for (const Control& control : controls) {
        if (control.resource->kind == res::ControlKind::GroupBox) {
            control.widget->lower();
        }
    }
    // The size includes the menu bar's height and is fixed, so the user cannot resize the layout
    // the template gives.
    window->setFixedSize(width, menuHeight + height);
    // An icon set before the window exists is applied here.
    if (bigIcon != nullptr) {
        window->setWindowIcon(bigIcon->icon);
    }
    // The dialog object itself stands for the window; DestroyWindow detaches it again.
    owner.Attach(window, 0, nullptr);
    // Reset so that a window can be created again after an earlier run ended.
    ended = false;
    result = 0;
}

QWidget* CDialog::Impl::CreateControl(const res::Control& control, QWidget* parentWidget) {
    namespace style = res::style;
    const QString text = QString::fromStdString(TextIn(control.text, language));
    const bool rightAligned = (control.style & style::AlignRight) != 0;
    const Qt::Alignment horizontal = rightAligned ? Qt::AlignRight : Qt::AlignLeft;
    const int id = control.id;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case res::ControlKind::Label: {
        auto* label = new QLabel(
            (control.style & style::NoPrefix) != 0 ? text : WithoutMnemonics(text), parentWidget);
        // Plain text, so a template string that looks like markup is shown as it is.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(horizontal | Qt::AlignTop);
        widget = label;
        break;
    }
    case res::ControlKind::GroupBox:
        widget = new GroupFrame(text, parentWidget);
        break;
    case res::ControlKind::Picture: {
        auto* picture = new QLabel(parentWidget);
        // An icon that fails to load leaves an empty label, still sized to an icon below.
        if (HICON icon = LoadIconW(control.icon)) {
            const int size = GetSystemMetrics(SM_CXICON);
            picture->setPixmap(icon->icon.pixmap(size, size));
        }
        widget = picture;
        break;
    }
    case res::ControlKind::Edit: {
        auto* edit = new DialogEdit(text, parentWidget);
        edit->setReadOnly((control.style & style::ReadOnly) != 0);
        edit->setAlignment(horizontal | Qt::AlignVCenter);
        edit->setFrame((control.style & style::Border) != 0);
        widget = edit;
        break;
    }
    case res::ControlKind::PushButton: {
        auto* button = new QPushButton(text, parentWidget);
        // Enter is the dialog's business (see DialogKey), not the buttons'.
        button->setAutoDefault(false);
        // setDefault only marks the button; DefaultCommand finds the same button for Enter.
        button->setDefault((control.style & style::DefaultButton) != 0);
        widget = button;
        break;
    }
    case res::ControlKind::CheckBox:
        widget = new QCheckBox(text, parentWidget);
        break;
    case res::ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parentWidget);
        radio->setAutoExclusive(false); // its QButtonGroup makes it exclusive within its group
        widget = radio;
        break;
    }
    case res::ControlKind::DropDownList: {
        auto* list = new QComboBox(parentWidget);
        list->setMaxVisibleItems(30);
        // The handler runs only on a user's choice, since activated is not emitted for index
        // changes made in code. It is looked up at each activation, so a handler registered after
        // creation still fires, and it is copied before it runs, as in Dispatch.
        QObject::connect(list, &QComboBox::activated, list, [this, id](int) {
            if (const auto found = selectionChanges.find(id); found != selectionChanges.end()) {
                const CommandHandler handler = found->second;
                handler();
            }
        });
        widget = list;
        break;
    }
    case res::ControlKind::Slider: {
        auto* slider =
            new TickSlider((control.style & style::TicksBoth) != 0 ? TickSlider::TickSides::Both
                                                                   : TickSlider::TickSides::Above,
                           (control.style & style::AutoTicks) != 0,
                           (control.style & style::SelectionRange) != 0, parentWidget);
        // Every scroll goes to the one horizontal-scroll handler with the slider's control object
        // as its source; a copy is called so the handler may replace horizontalScroll.
        QObject::connect(slider, &TickSlider::Scrolled, slider,
                         [this, slider](int code, int position) {
                             if (horizontalScroll) {
                                 const ScrollHandler handler = horizontalScroll;
                                 handler(code, position, ControlObject(*FindControl(slider)));
                             }
                         });
        widget = slider;
        break;
    }
    }

    // Any button with an id, whether push, check or radio, sends that id as a command when
    // clicked; controls with kNoId send nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button != nullptr && id != res::kNoId) {
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, id] { owner.SendCommand(static_cast<unsigned>(id)); });
    }
    // Only controls that take input get a policy: TabStop ones are reached by Tab and by click,
    // others only by click.
    const bool focusable = control.kind != res::ControlKind::Label &&
                           control.kind != res::ControlKind::GroupBox &&
                           control.kind != res::ControlKind::Picture;
    if (focusable) {
        widget->setFocusPolicy((control.style & style::TabStop) != 0 ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
    }
    QRect geometry = baseUnits.ToPixels(control.rect);
    if (control.kind == res::ControlKind::Picture) {
        // A picture takes the size of its icon, whatever the template says.
        geometry.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    } else if (control.kind == res::ControlKind::DropDownList) {
        // The template's height is the open list's; the closed box is as high as its font needs.
        geometry.setHeight(std::max(geometry.height(), widget->sizeHint().height()));
    }
    widget->setGeometry(geometry);
    return widget;
}

// Attached objects and items let go of their widgets before the window is deleted, and deleting it
// deletes the menu bar, client area and controls as its Qt children. window is a QPointer, so it
// reads null afterwards and HasWindow turns false.
void CDialog::Impl::DestroyWindow() {
    for (CWnd* control : attached) {
        control->Detach();
    }
    attached.clear();
    controls.clear();
    owner.Detach();
    menuBar = nullptr;
    client = nullptr;
    painter = nullptr;
    delete window.data();
}

// Linear search in template order; if ids repeat, the first control wins.
CDialog::Impl::Control* CDialog::Impl::FindControl(int id) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const Control& c) { return c.resource->id == id; });
    return found == controls.end() ? nullptr : &*found;
}

// Matches the widget itself only, not its children; OfferKey walks up the parents itself.
CDialog::Impl::Control* CDialog::Impl::FindControl(const QWidget* widget) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [widget](const Control& c) { return c.widget == widget; });
    return found == controls.end() ? nullptr : &*found;
}

CWnd* CDialog::Impl::ControlObject(Control& control) {
    const auto found = std::find_if(attached.begin(), attached.end(), [&control](CWnd* object) {
        return object->widget() == control.widget;
    });
    return found == attached.end() ? control.item.get() : *found;
}

// Empty when the id is unknown, is not a radio button or is in no group; a radio in the middle of
// a group yields the whole group as well.
std::vector<CDialog::Impl::Control*> CDialog::Impl::RadioGroup(int firstId) {
    const Control* first = FindControl(firstId);
    const auto* radio = first != nullptr ? qobject_cast<QRadioButton*>(first->widget) : nullptr;
    std::vector<Control*> group;
    if (radio != nullptr && radio->group() != nullptr) {
        for (const QAbstractButton* button : radio->group()->buttons()) {
            group.push_back(FindControl(button));
        }
    }
    return group;
}

void CDialog::Impl::Attach(CWnd& control) {
    // Duplicates are skipped, so an object is listed once however often it is attached.
    if (std::find(attached.begin(), attached.end(), &control) == attached.end()) {
        attached.push_back(&control);
    }
}

void CDialog::Impl::Forget(CWnd& control) {
    // Forgetting an object that is not attached does nothing.
    std::erase(attached, &control);
}

// False without a window or when the exchange throws CDataExchange::Failure; any other exception
// passes to the caller.
bool CDialog::Impl::UpdateData(bool saveAndValidate) {
    if (!HasWindow()) {
        return false;
    }
    CDataExchange dx(owner, saveAndValidate);
    try {
        owner.ExchangeData(dx);
    } catch (const CDataExchange::Failure&) {
        return false;
    }
    return true;
}

void CDialog::Impl::AddListItems() {
    // Template list items go only to controls that are combo boxes; an id with no control, or one
    // of another kind, is skipped. Items are appended, so a second call lists them twice.
    for (const res::ListItems& list : resource->listItems) {
        Control* control = FindControl(list.controlId);
        if (auto* box = control != nullptr ? qobject_cast<QComboBox*>(control->widget) : nullptr) {
            for (const char* item : list.items) {
                box->addItem(QString::fromUtf8(item));
            }
        }
    }
}

// The first enabled TabStop control in template order takes focus; if there is none, focus stays
// where it was.
void CDialog::Impl::FocusFirstTabStop() {
    for (const Control& control : controls) {
        if ((control.resource->style & res::style::TabStop) != 0 && control.widget->isEnabled()) {
            control.widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// An exact id wins over ranges, and ranges are tried in the order they were registered, the first
// that holds the id handling it. For id 1005 with no exact entry and a range 1000 to 1010, the
// range's handler runs.
void CDialog::Impl::Dispatch(unsigned id) {
    // Handlers are copied before they run: a handler may change the message map.
    if (const auto found = commands.find(id); found != commands.end()) {
        const CommandHandler handler = found->second;
        handler();
        return;
    }
    for (const CommandRange& range : commandRanges) {
        if (id >= range.first && id <= range.last) {
            const CommandHandler handler = range.handler;
            handler();
            return;
        }
    }
    // Commands nobody handled go to the application; only if it declines too do OK and Cancel end
    // the dialog, and any other id is dropped.
    if (CApplication* application = CApplication::Instance();
        application != nullptr && application->OnCommand(id)) {
        return;
    }
    if (id == IDOK) {
        owner.CloseWithOk();
    } else if (id == IDCANCEL) {
        owner.CloseWithCancel();
    }
}

// nullopt when there is no menu bar or no item with the id, so a caller can tell a missing item
// from a disabled one.
std::optional<bool> CDialog::Impl::MenuItemEnabled(unsigned id) const {
    const QAction* item = menuBar != nullptr ? menuBar->Item(id) : nullptr;
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->isEnabled();
}

bool CDialog::Impl::OfferKey(QKeyEvent& event, QWidget& receiver) {
    // The message targets the dialog unless the receiver, or one of its parents below the window,
    // is a template control; then it targets that control's object, so a key received by a child
    // widget of a control is addressed to the control.
    KeyMessage message;
    message.virtualKey = VirtualKey(event.key());
    message.control = event.modifiers().testFlag(Qt::ControlModifier);
    message.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    message.alt = event.modifiers().testFlag(Qt::AltModifier);
    message.target = &owner;
    for (QWidget* widget = &receiver; widget != nullptr && widget != window;
         widget = widget->parentWidget()) {
        if (Control* control = FindControl(widget)) {
            message.target = ControlObject(*control);
            break;
        }
    }
    // The owner's filter sees the key first; only what it leaves reaches the dialog's own
    // handling.
    if (owner.FilterMessage(message)) {
        return true;
    }
    return DialogKey(event, receiver);
}

bool CDialog::Impl::DialogKey(const QKeyEvent& event, QWidget& receiver) {
    // The keypad flag is masked out so that the keypad's Enter counts as plain Enter.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // A focused push button is pressed; otherwise the default button's command, or OK.
        if (auto* button = qobject_cast<QPushButton*>(&receiver)) {
            button->click();
            return true;
        }
        const unsigned command = DefaultCommand();
        // A disabled default button makes Enter do nothing, yet the key still counts as consumed;
        // a command with no control, such as IDOK in a template without an OK button, is sent
        // anyway.
        const Control* control = FindControl(static_cast<int>(command));
        if (control == nullptr || control->widget->isEnabled()) {
            owner.SendCommand(command);
        }
        return true;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Escape and F1 send their command ids whether or not any button has that id.
        owner.SendCommand(IDCANCEL);
        return true;
    }
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        owner.SendCommand(ID_HELP);
        return true;
    }
    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        // Alt+F4 goes the way of the system close command rather than a command id.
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
    // Any other key is left to the receiving widget.
    return false;
}

// If several push buttons have DefaultButton, the first in template order gives the command.
unsigned CDialog::Impl::DefaultCommand() const {
    for (const Control& control : controls) {
        if (control.resource->kind == res::ControlKind::PushButton &&
            (control.resource->style & res::style::DefaultButton) != 0) {
            return static_cast<unsigned>(control.resource->id);
        }
    }
    return IDOK;
}

} // namespace platform

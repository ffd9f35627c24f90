/*
 * Builds the Qt window of a dialog template and acts on it afterwards. CreateNativeWindow makes
 * the dialog window with its caption, font and dialog units, an optional menu bar, a client area
 * under it and one widget per template control, then names the controls, sets the fixed size and
 * the icon. The other methods read or change that window; EndNativeWindow, ShowIcon, IsIconic,
 * ClientRect and SetMenuItemEnabled use it unchecked, so they need it created first.
 */
#include "DialogImpl.h"

#include "DialogFont.h"
#include "IconResource.h"
#include "KeyRouter.h"
#include "QtTranslations.h"
#include "framework/ModalOwner.h"
#include "res/ResourceLookup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace framework {

namespace {

// A fixed-size window with a caption and a close box, and a minimise box where asked for.
Qt::WindowFlags WindowFlagsOf(const res::Dialog& resource) {
    // CustomizeWindowHint makes Qt show only the hinted buttons, and the fixed-size hint keeps the
    // frame from resizing.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    // The AppWindow style makes it a top-level window; otherwise it is a dialog.
    flags |= (resource.windowStyle & res::window::AppWindow) != 0 ? Qt::Window : Qt::Dialog;
    if ((resource.windowStyle & res::window::MinimizeBox) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

} // namespace

void CDialog::Impl::WindowDeleter::operator()(Window* window) const {
    delete window;
}

void CDialog::Impl::CreateNativeWindow() {
    window.reset(new Window);
    Window& w = *window;
    w.dialog = new DialogWindow(owner, ModalOwner(parent, &owner), WindowFlagsOf(*resource));
    w.dialog->setWindowModality(Qt::ApplicationModal);
    w.dialog->setWindowTitle(QString::fromStdString(res::TextIn(resource->title, language)));
    w.dialog->setFont(DialogFont(resource->pointSize, language));
    // The base units are measured from the font just set, so the font must come first; every
    // template size below is in these units.
    w.baseUnits = DialogBaseUnits::Of(w.dialog->font());
    KeyRouter::Install();
    FollowInterfaceLanguage();

    const int width = w.baseUnits.ToPixelsX(resource->width);
    const int height = w.baseUnits.ToPixelsY(resource->height);
    // Without a menu the height stays 0 and the client area starts at the top.
    int menuHeight = 0;
    if (const res::Menu* menu = resource->menu != 0 ? res::FindMenu(resource->menu) : nullptr) {
        w.menuBar = new MenuBar(
            *menu, language, UiFont(language), [this](unsigned id) { owner.SendCommand(id); },
            w.dialog);
        menuHeight = w.menuBar->sizeHint().height();
        w.menuBar->setGeometry(0, 0, width, menuHeight);
    }
    w.client = new ClientArea(owner, w.dialog);
    w.client->setGeometry(0, menuHeight, width, height);

    // Radio buttons are exclusive within their group: from a control with the Group style up to
    // the next one.
    QButtonGroup* radioGroup = nullptr;
    for (const res::Control& control : resource->controls) {
        if ((control.style & res::style::Group) != 0) {
            // A Group style starts a new group before the control is made: radio A (Group), radio
            // B, check C (Group), radio D put A and B in one group and D in another.
            radioGroup = nullptr;
        }
        QWidget* widget = CreateControl(*this, control, w.client);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (radioGroup == nullptr) {
                // The group belongs to the client area and is deleted with it.
                radioGroup = new QButtonGroup(w.client);
            }
            radioGroup->addButton(radio);
        }
        ControlCreated(control, widget);
    }
    // Names refer to a control's label, value box and unit by their index in controls, so naming
    // waits until every control is made.
    NameControls(*this);
    // Group boxes frame other controls; under them they would take their mouse clicks.
    for (const Control& control : controls) {
        if (control.resource->kind == res::ControlKind::GroupBox) {
            // lower() puts the group box beneath its sibling controls.
            control.handle->lower();
        }
    }
    // The window's height counts the menu bar above the client area.
    w.dialog->setFixedSize(width, menuHeight + height);
    if (const HICON icon = ShownIcon()) {
        w.dialog->setWindowIcon(icon->icon);
    }
}

void CDialog::Impl::DestroyNativeWindow() {
    if (window != nullptr) {
        // Deleting the dialog deletes its child widgets too (menu bar, client area, controls,
        // radio groups); then the Window record goes.
        delete window->dialog.data();
        window.reset();
    }
}

bool CDialog::Impl::HasWindow() const {
    return window != nullptr && window->dialog != nullptr;
}

NativeWindow CDialog::Impl::WindowHandle() const {
    return window != nullptr ? window->dialog.data() : nullptr;
}

void CDialog::Impl::EndNativeWindow(int result_) {
    // No check here: a window must exist.
    window->dialog->End(result_);
}

void CDialog::Impl::ShowIcon(HICON icon) {
    // One window icon carries every size.
    window->dialog->setWindowIcon(icon->icon);
}

std::optional<bool> CDialog::Impl::MenuItemEnabled(unsigned id) const {
    // nullopt when there is no window, no menu bar or no item with that id, which callers can tell
    // apart from a disabled item.
    const QAction* item =
        window != nullptr && window->menuBar != nullptr ? window->menuBar->Item(id) : nullptr;
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->isEnabled();
}

void CDialog::Impl::SetMenuItemEnabled(unsigned id, bool enabled) {
    if (QAction* item = window->menuBar != nullptr ? window->menuBar->Item(id) : nullptr) {
        item->setEnabled(enabled);
    }
}

void CDialog::Impl::TabTo(Control& control) {
    control.handle->setFocus(Qt::TabFocusReason);
}

bool CDialog::Impl::IsIconic() const {
    return window->dialog->isMinimized();
}

Rect CDialog::Impl::ClientRect() const {
    return {0, 0, window->client->width(), window->client->height()};
}

void CDialog::Impl::EraseBackground() {
    // Paints only while a painter is set; otherwise nothing happens.
    if (window != nullptr && window->painter != nullptr) {
        window->painter->fillRect(window->client->rect(), window->client->palette().window());
    }
}

bool CDialog::Impl::DrawIcon(int x, int y, HICON icon) {
    if (window == nullptr || window->painter == nullptr) {
        return false;
    }
    // The pixmap is square, the system icon width on both sides.
    const int size = GetSystemMetrics(SM_CXICON);
    window->painter->drawPixmap(x, y, icon->icon.pixmap(size, size));
    return true;
}

CMenu* CDialog::Impl::SystemMenu(bool /*revert*/) {
    return nullptr; // a Qt window has no system menu to add to
}

} // namespace framework

/*
 * Runs dialogs on Qt, with all their state in Impl. DoModal creates the window, runs InitWindow
 * (list items, then member values into controls), focuses the first tab stop and hands the dialog
 * to the UI handler's modal loop. The window is destroyed however DoModal returns. Commands,
 * selection changes and horizontal scrolls reach the handlers registered through the Map calls.
 */
#include "CDialog.h"

#include "CApplication.h"
#include "CMenu.h"
#include "UiHandler.h"
#include "qt/DialogImpl.h"
#include "qt/IconResource.h"

#include <QPalette>

namespace platform {

CDialog::CDialog(unsigned templateId, CWnd* parent)
    : impl_(std::make_unique<Impl>(*this, templateId, parent)) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (impl_->resource == nullptr) {
        return -1;
    }
    // Destroys the window on every return, including the early one and an exception from
    // InitWindow or RunModal.
    struct WindowGuard {
        Impl& impl;
        ~WindowGuard() { impl.DestroyWindow(); }
    } guard{*impl_};
    impl_->CreateWindow();
    if (InitWindow()) {
        impl_->FocusFirstTabStop();
    }
    if (impl_->ended) {
        return impl_->result; // ended while it opened: it is never shown
    }
    return GetUiHandler().RunModal(*this);
}

// The result is kept even with no window, so a call during InitWindow still decides what DoModal
// returns.
void CDialog::EndDialog(int result) {
    impl_->ended = true;
    impl_->result = result;
    if (impl_->window != nullptr) {
        impl_->window->End(result);
    }
}

bool CDialog::IsEnded() const {
    return impl_->ended;
}

int CDialog::GetModalResult() const {
    return impl_->result;
}

void CDialog::ExchangeData(CDataExchange& /*dx*/) {}

bool CDialog::FilterMessage(const KeyMessage& /*message*/) {
    return false;
}

bool CDialog::InitWindow() {
    impl_->AddListItems();
    MembersToControls();
    return true;
}

// When the controls cannot be turned into members, the dialog stays open.
void CDialog::CloseWithOk() {
    if (ControlsToMembers()) {
        EndDialog(IDOK);
    }
}

void CDialog::CloseWithCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::HandleSystemCommand(unsigned id, std::intptr_t /*param*/) {
    // Any id that differs from SC_CLOSE only in its low four bits closes. It goes through
    // IDCANCEL's command path, so whatever is mapped to IDCANCEL runs.
    if ((id & 0xFFF0) == SC_CLOSE) {
        SendCommand(IDCANCEL);
    }
}

void CDialog::PaintWindow() {}

bool CDialog::ControlsToMembers() {
    return impl_->UpdateData(true);
}

bool CDialog::MembersToControls() {
    return impl_->UpdateData(false);
}

CWnd* CDialog::GetDlgItem(int id) const {
    Impl::Control* control = impl_->FindControl(id);
    return control == nullptr ? nullptr : impl_->ControlObject(*control);
}

unsigned CDialog::GetTemplateId() const {
    return impl_->templateId;
}

void CDialog::SendCommand(unsigned id) {
    impl_->Dispatch(id);
}

int CDialog::EnableMenuItem(unsigned id, unsigned flags) {
    QAction* item = impl_->menuBar != nullptr ? impl_->menuBar->Item(id) : nullptr;
    if (item == nullptr) {
        return -1;
    }
    // Gives back MF_ENABLED or MF_GRAYED, or -1 with no menu bar or no such item; only the
    // MF_GRAYED bit of flags is read.
    const int previous =
        item->isEnabled() ? static_cast<int>(MF_ENABLED) : static_cast<int>(MF_GRAYED);
    item->setEnabled((flags & MF_GRAYED) == 0);
    return previous;
}

bool CDialog::IsMenuItemEnabled(unsigned id) const {
    // An unknown item counts as disabled.
    return impl_->MenuItemEnabled(id).value_or(false);
}

CMenu* CDialog::GetSystemMenu(bool /*revert*/) {
    return nullptr;
}

// Returns what the slot held before. With both slots null, the window's icon is left as it was.
HICON CDialog::SetIcon(HICON icon, bool big) {
    HICON& slot = big ? impl_->bigIcon : impl_->smallIcon;
    const HICON previous = slot;
    slot = icon;
    // One window icon carries every size; the big icon names it, the small one stands in.
    const HICON shown = impl_->bigIcon != nullptr ? impl_->bigIcon : impl_->smallIcon;
    if (impl_->window != nullptr && shown != nullptr) {
        impl_->window->setWindowIcon(shown->icon);
    }
    return previous;
}

HICON CDialog::GetIcon(bool big) const {
    return big ? impl_->bigIcon : impl_->smallIcon;
}

bool CDialog::IsIconic() const {
    return impl_->window != nullptr && impl_->window->isMinimized();
}

Rect CDialog::GetClientRect() const {
    if (impl_->client == nullptr) {
        return {};
    }
    return {0, 0, impl_->client->width(), impl_->client->height()};
}

void CDialog::EraseBackground() {
    // Nothing is drawn unless Impl holds a painter.
    if (impl_->painter != nullptr) {
        impl_->painter->fillRect(impl_->client->rect(), impl_->client->palette().window());
    }
}

bool CDialog::DrawIcon(int x, int y, HICON icon) {
    if (impl_->painter == nullptr || icon == nullptr) {
        return false;
    }
    const int size = GetSystemMetrics(SM_CXICON);
    impl_->painter->drawPixmap(x, y, icon->icon.pixmap(size, size));
    return true;
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return GetUiHandler().ShowMessageBox(
        {text, caption.empty() ? ApplicationName() : caption, flags, this});
}

void CDialog::MapCommand(unsigned id, CommandHandler handler) {
    // A second mapping for the same id replaces the first.
    impl_->commands[id] = std::move(handler);
}

void CDialog::MapCommandRange(unsigned first, unsigned last, CommandHandler handler) {
    // Ranges are appended, never replaced, so overlapping ranges all stay registered.
    impl_->commandRanges.push_back({first, last, std::move(handler)});
}

void CDialog::MapSelectionChange(int controlId, CommandHandler handler) {
    impl_->selectionChanges[controlId] = std::move(handler);
}

void CDialog::MapHorizontalScroll(ScrollHandler handler) {
    impl_->horizontalScroll = std::move(handler);
}

} // namespace platform

/*
 * Forms the thin public side of CDialog: nearly every method forwards to the Impl built in the
 * constructor, which holds the template, controls, window, icons and handler maps. DoModal drives
 * one run: it creates the window, calls InitWindow, then hands the modal run to the UI handler. A
 * guard destroys the window on every exit from DoModal, exceptions included. The Map calls only
 * fill Impl's tables, so derived constructors can register handlers before any window exists.
 */
#include "CDialog.h"

#include "CApplication.h"
#include "CMenu.h"
#include "DialogImpl.h"
#include "UiHandler.h"

namespace framework {

CDialog::CDialog(unsigned templateId, CWnd* parent)
    : impl_(std::make_unique<Impl>(*this, templateId, parent)) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // Without a template resource no window is created and -1 is returned.
    if (impl_->resource == nullptr) {
        return -1;
    }
    // Destroying in a destructor also covers a return from the early-ended path and any exception
    // thrown by InitWindow or the modal run.
    struct WindowGuard {
        Impl& impl;
        ~WindowGuard() { impl.Destroy(); }
    } guard{*impl_};
    impl_->Create();
    // When InitWindow returns false, the focus stays wherever InitWindow put it.
    if (InitWindow()) {
        impl_->FocusFirstTabStop();
    }
    if (impl_->ended) {
        return impl_->result; // ended while it opened: it is never shown
    }
    return GetUiHandler().RunModal(*this);
}

void CDialog::EndDialog(int result) {
    impl_->End(result);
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

void CDialog::CloseWithOk() {
    if (ControlsToMembers()) {
        EndDialog(IDOK);
    }
}

void CDialog::CloseWithCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::HandleSystemCommand(unsigned id, std::intptr_t /*param*/) {
    // Masking off the low four bits lets an SC_CLOSE id with those bits set still close the
    // dialog. Going through SendCommand means a mapped IDCANCEL handler runs instead of
    // CloseWithCancel.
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
    return impl_->EnableMenuItem(id, flags);
}

bool CDialog::IsMenuItemEnabled(unsigned id) const {
    // A menu that has no such item reads as disabled.
    return impl_->MenuItemEnabled(id).value_or(false);
}

CMenu* CDialog::GetSystemMenu(bool revert) {
    return impl_->HasWindow() ? impl_->SystemMenu(revert) : nullptr;
}

HICON CDialog::SetIcon(HICON icon, bool big) {
    return impl_->SetIcon(icon, big);
}

HICON CDialog::GetIcon(bool big) const {
    // The stored handles come back even while no window exists.
    return big ? impl_->bigIcon : impl_->smallIcon;
}

bool CDialog::IsIconic() const {
    return impl_->HasWindow() && impl_->IsIconic();
}

Rect CDialog::GetClientRect() const {
    return impl_->HasWindow() ? impl_->ClientRect() : Rect{};
}

void CDialog::EraseBackground() {
    impl_->EraseBackground();
}

bool CDialog::DrawIcon(int x, int y, HICON icon) {
    // A null icon draws nothing and returns false without reaching the backend.
    return icon != nullptr && impl_->DrawIcon(x, y, icon);
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return GetUiHandler().ShowMessageBox(
        {text, caption.empty() ? ApplicationName() : caption, flags, this});
}

void CDialog::MapCommand(unsigned id, CommandHandler handler) {
    // Mapping the same id again replaces the earlier handler.
    impl_->commands[id] = std::move(handler);
}

void CDialog::MapCommandRange(unsigned first, unsigned last, CommandHandler handler) {
    impl_->commandRanges.push_back({first, last, std::move(handler)});
}

void CDialog::MapSelectionChange(int controlId, CommandHandler handler) {
    impl_->selectionChanges[controlId] = std::move(handler);
}

void CDialog::MapHorizontalScroll(ScrollHandler handler) {
    impl_->horizontalScroll = std::move(handler);
}

} // namespace framework

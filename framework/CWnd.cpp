/*
 * Ties a CWnd to one control of a dialog: SubclassDlgItem finds the control by id, records its
 * handle, id and dialog, and registers the object with that dialog.
 */
#include "CWnd.h"

#include "CDialog.h"
#include "DialogImpl.h"

namespace framework {

CWnd::~CWnd() {
    // Leaves the dialog's attached list, so the dialog's Destroy never detaches a deleted object.
    if (parent_ != nullptr) {
        parent_->impl().Forget(*this);
    }
}

int CWnd::GetDlgCtrlID() const {
    return id_;
}

bool CWnd::SubclassDlgItem(int id, CDialog& parent) {
    CDialog::Impl::Control* control = parent.impl().FindControl(id);
    if (control == nullptr) {
        return false;
    }
    Attach(control->handle, id, &parent);
    parent.impl().Attach(*this);
    return true;
}

void CWnd::Attach(NativeWindow handle, int id, CDialog* parent) {
    handle_ = handle;
    id_ = id;
    parent_ = parent;
}

void CWnd::Detach() {
    handle_ = nullptr;
    id_ = 0;
    parent_ = nullptr;
}

} // namespace framework

/*
 * Wraps one Qt widget of a dialog as a control. Attach binds the widget, control id and owning
 * dialog, and Detach clears them. SubclassDlgItem finds the dialog's control by id and registers
 * this object with the dialog's Impl. The text calls choose the property by widget type, tried in
 * a fixed order, and fall back to the window title for a top-level widget. On destruction the
 * object asks its dialog to forget it.
 */
#include "CWnd.h"

#include "CDialog.h"
#include "qt/DialogImpl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace platform {

CWnd::~CWnd() {
    if (parent_ != nullptr) {
        parent_->impl().Forget(*this);
    }
}

bool CWnd::EnableWindow(bool enable) {
    // Returns whether the control was disabled before the call; with no widget it reports disabled
    // and nothing changes.
    const bool wasDisabled = !IsWindowEnabled();
    if (widget_ != nullptr) {
        widget_->setEnabled(enable);
    }
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    return widget_ != nullptr && widget_->isEnabled();
}

void CWnd::SetWindowText(const std::string& text) {
    const QString value = QString::fromStdString(text);
    // A combo box is read by GetWindowText but left untouched here, like any other unlisted widget
    // that is not a window.
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setText(value);
        edit->home(false); // shows the start of the text, as an edit box does when it is set
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget_)) {
        label->setText(value);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget_)) {
        box->setTitle(value);
    } else if (widget_ != nullptr && widget_->isWindow()) {
        widget_->setWindowTitle(value);
    }
}

std::string CWnd::GetWindowText() const {
    QString value;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget_)) {
        value = edit->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget_)) {
        value = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget_)) {
        value = label->text();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget_)) {
        value = box->title();
    } else if (const auto* list = qobject_cast<const QComboBox*>(widget_)) {
        value = list->currentText();
    } else if (widget_ != nullptr && widget_->isWindow()) {
        value = widget_->windowTitle();
    }
    // An unattached or unlisted widget gives an empty string.
    return value.toStdString();
}

int CWnd::GetDlgCtrlID() const {
    return id_;
}

void CWnd::SetFocus() {
    if (widget_ != nullptr) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

bool CWnd::SubclassDlgItem(int id, CDialog& parent) {
    CDialog::Impl::Control* control = parent.impl().FindControl(id);
    if (control == nullptr) {
        return false;
    }
    // The binding is set before the dialog records the object.
    Attach(control->widget, id, &parent);
    parent.impl().Attach(*this);
    return true;
}

void CWnd::Attach(QWidget* widget, int id, CDialog* parent) {
    widget_ = widget;
    id_ = id;
    parent_ = parent;
}

void CWnd::Detach() {
    widget_ = nullptr;
    id_ = 0;
    parent_ = nullptr;
}

} // namespace platform

// CWnd's work on the widget behind it.

#include "framework/CWnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace framework {

bool CWnd::EnableWindow(bool enable) {
    // The state is read before the change, so the result says whether it was disabled before; with
    // no widget it answers true.
    const bool wasDisabled = !IsWindowEnabled();
    if (handle_ != nullptr) {
        handle_->setEnabled(enable);
    }
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    return handle_ != nullptr && handle_->isEnabled();
}

void CWnd::SetWindowText(const std::string& text) {
    const QString value = QString::fromStdString(text);
    // The casts are tried in order, so a widget takes the branch of the first class it matches; a
    // top-level window of none of these gets the caption, and any other widget ignores the text.
    if (auto* edit = qobject_cast<QLineEdit*>(handle_)) {
        edit->setText(value);
        edit->home(false); // shows the start of the text, as an edit box does when it is set
    } else if (auto* button = qobject_cast<QAbstractButton*>(handle_)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(handle_)) {
        label->setText(value);
    } else if (auto* box = qobject_cast<QGroupBox*>(handle_)) {
        box->setTitle(value);
    } else if (handle_ != nullptr && handle_->isWindow()) {
        handle_->setWindowTitle(value);
    }
}

std::string CWnd::GetWindowText() const {
    QString value;
    if (const auto* edit = qobject_cast<const QLineEdit*>(handle_)) {
        value = edit->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(handle_)) {
        value = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(handle_)) {
        value = label->text();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(handle_)) {
        value = box->title();
    } else if (const auto* list = qobject_cast<const QComboBox*>(handle_)) {
        value = list->currentText();
    } else if (handle_ != nullptr && handle_->isWindow()) {
        value = handle_->windowTitle();
    }
    // With no widget, or one of no listed kind, the answer is an empty string.
    return value.toStdString();
}

void CWnd::SetFocus() {
    if (handle_ != nullptr) {
        // Qt::OtherFocusReason marks a focus change made by the program, not by Tab or a click.
        handle_->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace framework

/*
 * Read-only state and selection of the QLineEdit behind an edit control; for a widget of any other
 * kind, nothing happens.
 */
#include "framework/CEdit.h"

#include <QLineEdit>

namespace framework {

void CEdit::SetReadOnly(bool readOnly) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        edit->setReadOnly(readOnly);
    }
}

bool CEdit::IsReadOnly() const {
    const auto* edit = qobject_cast<const QLineEdit*>(GetSafeHwnd());
    return edit != nullptr && edit->isReadOnly();
}

void CEdit::SetSel(int start, int end) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        const int length = static_cast<int>(edit->text().size());
        // An end below zero or past the text means its end: with "hello", SetSel(1, -1) selects
        // the 4 characters from index 1.
        const int last = end < 0 || end > length ? length : end;
        edit->setSelection(start, last - start);
    }
}

} // namespace framework

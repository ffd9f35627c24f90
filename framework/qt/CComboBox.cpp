/*
 * Each method looks up the QComboBox behind the control; when the widget is missing or of another
 * kind it answers 0 for the count and CB_ERR otherwise, and indices are the Qt list's rows.
 */
#include "framework/CComboBox.h"

#include <QComboBox>
#include <QString>

namespace framework {

int CComboBox::GetCount() const {
    const auto* list = qobject_cast<const QComboBox*>(GetSafeHwnd());
    return list != nullptr ? list->count() : 0;
}

int CComboBox::GetCurSel() const {
    const auto* list = qobject_cast<const QComboBox*>(GetSafeHwnd());
    // Qt gives -1 when no item is current, and that becomes CB_ERR.
    return list != nullptr && list->currentIndex() >= 0 ? list->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto* list = qobject_cast<QComboBox*>(GetSafeHwnd());
    if (list == nullptr) {
        return CB_ERR;
    }
    // An index outside the list clears the selection, as -1 does.
    const bool valid = index >= 0 && index < list->count();
    list->setCurrentIndex(valid ? index : -1);
    return valid ? index : CB_ERR;
}

int CComboBox::AddString(const std::string& text) {
    auto* list = qobject_cast<QComboBox*>(GetSafeHwnd());
    if (list == nullptr) {
        return CB_ERR;
    }
    list->addItem(QString::fromStdString(text));
    // The item goes at the end, so its index is the new count less one: after 3 items, it is 3.
    return list->count() - 1;
}

} // namespace framework

/*
 * Adapts the combo-box calls to the QComboBox behind the attached widget, answering CB_ERR, or a
 * count of 0, whenever no such widget is attached.
 */
#include "CComboBox.h"

#include <QComboBox>
#include <QString>

namespace platform {

int CComboBox::GetCount() const {
    const auto* list = qobject_cast<const QComboBox*>(widget());
    return list != nullptr ? list->count() : 0;
}

int CComboBox::GetCurSel() const {
    const auto* list = qobject_cast<const QComboBox*>(widget());
    return list != nullptr && list->currentIndex() >= 0 ? list->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto* list = qobject_cast<QComboBox*>(widget());
    // -1 passes this check: it clears the selection below and still answers CB_ERR. An index out
    // of range also clears it, e.g. index 5 in a 3-item list.
    if (list == nullptr || index >= list->count() || index < -1) {
        if (list != nullptr) {
            list->setCurrentIndex(-1);
        }
        return CB_ERR;
    }
    list->setCurrentIndex(index);
    return index < 0 ? CB_ERR : index;
}

int CComboBox::AddString(const std::string& text) {
    auto* list = qobject_cast<QComboBox*>(widget());
    if (list == nullptr) {
        return CB_ERR;
    }
    list->addItem(QString::fromStdString(text));
    return list->count() - 1;
}

} // namespace platform

#include "framework/CButton.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace framework {

int CButton::GetCheck() const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetSafeHwnd());
    return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    if (button == nullptr) {
        return;
    }
    // An exclusive group keeps one button checked; clearing the last one needs it lifted.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive) {
        group->setExclusive(false);
    }
    button->setChecked(check == BST_CHECKED);
    if (exclusive) {
        group->setExclusive(true);
    }
}

} // namespace framework

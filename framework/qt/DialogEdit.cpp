#include "DialogEdit.h"

#include <QApplication>
#include <QEvent>

namespace framework {

DialogEdit::DialogEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    FollowReadOnly();
}

void DialogEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // A change of the palette from outside (a new style or colour scheme) brings a new face.
    if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::PaletteChange) {
        FollowReadOnly();
    }
}

void DialogEdit::FollowReadOnly() {
    if (following_) {
        return; // our own setPalette below
    }
    following_ = true;
    // Only the base differs from what the edit inherits, so every other colour keeps following
    // the dialog's.
    QPalette colours;
    if (isReadOnly()) {
        const QPalette inherited =
            parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette(this);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setBrush(group, QPalette::Base, inherited.brush(group, QPalette::Window));
        }
    }
    setPalette(colours);
    following_ = false;
}

} // namespace framework

#pragma once

#include <QLineEdit>

namespace framework {

// An edit control of a dialog. A read-only edit is drawn on the dialog's face colour, as the
// native control is, so that it does not look like a field to type into; its text stays
// selectable.
class DialogEdit : public QLineEdit {
    Q_OBJECT
public:
    DialogEdit(const QString& text, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FollowReadOnly();

    bool following_ = false;
};

} // namespace framework

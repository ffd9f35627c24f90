#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace framework {

// Offers every key press for a dialog window or one of its controls to the dialog before the
// control sees it. An application-wide event filter sees the press before the focused control,
// so an accelerator such as Ctrl+C wins over an edit box that would copy with it.
class KeyRouter : public QObject {
    Q_OBJECT
public:
    // Installs the one router on the application, once.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // The press that was offered last and where: when a control ignores a key, Qt hands the same
    // event on to the control's parents, and the dialog must not see it again.
    const QEvent* offered_ = nullptr;
    QPointer<QWidget> offeredTo_;
};

} // namespace framework

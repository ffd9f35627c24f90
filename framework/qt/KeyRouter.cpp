#include "KeyRouter.h"

#include "DialogImpl.h"
#include "DialogWindow.h"
#include "framework/CDialog.h"

#include <QApplication>
#include <QKeyEvent>

namespace framework {

void KeyRouter::Install() {
    static QPointer<KeyRouter> router; // goes with the application that owns it
    if (router == nullptr) {
        router = new KeyRouter(qApp);
        qApp->installEventFilter(router);
    }
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        offered_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* receiver = static_cast<QWidget*>(watched);
    auto* window = qobject_cast<DialogWindow*>(receiver->window());
    if (window == nullptr) {
        return false;
    }
    // The same press handed on to a parent, not a new press that Qt built at the same address
    // (isAncestorOf counts a widget as its own ancestor).
    if (event == offered_ && offeredTo_ != nullptr && receiver != offeredTo_ &&
        receiver->isAncestorOf(offeredTo_)) {
        return false; // handed on to a parent after the control ignored it
    }
    offered_ = event;
    offeredTo_ = receiver;
    return OfferKey(window->Dialog().impl(), *static_cast<QKeyEvent*>(event), *receiver);
}

} // namespace framework

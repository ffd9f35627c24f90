#include "DialogWindow.h"

#include "DialogImpl.h"
#include "framework/CDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>

namespace framework {

DialogWindow::DialogWindow(CDialog& dialog, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), dialog_(dialog) {}

void DialogWindow::End(int result) {
    ending_ = true;
    done(result);
    ending_ = false;
    ReturnActivation(parentWidget());
}

void ReturnActivation(QWidget* owner) {
    // A Wayland compositor does it itself and lets no program ask for it.
    if (owner != nullptr && owner->isVisible() &&
        !QGuiApplication::platformName().startsWith("wayland")) {
        owner->window()->activateWindow();
    }
}

void DialogWindow::accept() {
    dialog_.SendCommand(IDOK);
}

void DialogWindow::reject() {
    dialog_.SendCommand(IDCANCEL);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    if (ending_ || !isVisible()) {
        event->accept();
        return;
    }
    // The close box: the window decides, through the system command, whether and how it closes.
    event->ignore();
    dialog_.HandleSystemCommand(SC_CLOSE, 0);
}

ClientArea::ClientArea(CDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    CDialog::Impl::Window& window = *dialog_.impl().window;
    window.painter = &painter;
    dialog_.PaintWindow();
    window.painter = nullptr;
}

} // namespace framework

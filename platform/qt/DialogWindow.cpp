/*
 * ModalOwner picks the parent of a modal dialog: the owner's top-level window, else the active
 * modal widget, else the application's main window unless that is the dialog being opened, else
 * the active window. DialogWindow sends Qt's accept, reject and close box to the CDialog as
 * commands, so the dialog decides whether it closes; only End finishes it. ClientArea paints by
 * lending its painter to the dialog for the length of PaintWindow.
 */
#include "DialogWindow.h"

#include "DialogImpl.h"
#include "platform/CApplication.h"
#include "platform/CDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>

namespace platform {

QWidget* ModalOwner(const CWnd* owner, const CDialog* opening) {
    if (owner != nullptr && owner->widget() != nullptr) {
        return owner->widget()->window();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    const CApplication* application = CApplication::Instance();
    const CDialog* mainWindow = application != nullptr ? application->GetMainWindow() : nullptr;
    // The main window is skipped when it is the one opening, so it never becomes its own parent.
    if (mainWindow != nullptr && mainWindow != opening && mainWindow->widget() != nullptr) {
        return mainWindow->widget();
    }
    return QApplication::activeWindow();
}

DialogWindow::DialogWindow(CDialog& dialog, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), dialog_(dialog) {}

void DialogWindow::End(int result) {
    // While done runs, closeEvent accepts any close instead of turning it back into a system
    // command.
    ending_ = true;
    done(result);
    ending_ = false;
}

void DialogWindow::accept() {
    dialog_.SendCommand(IDOK);
}

void DialogWindow::reject() {
    dialog_.SendCommand(IDCANCEL);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // A hidden window closes without asking the dialog.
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
    // The painter lives only in this call, so the pointer is cleared again after PaintWindow.
    dialog_.impl().painter = &painter;
    dialog_.PaintWindow();
    dialog_.impl().painter = nullptr;
}

} // namespace platform

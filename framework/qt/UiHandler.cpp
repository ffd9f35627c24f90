// The default handler: Qt's message box and file dialog, the desktop's viewer, and the dialog's
// own event loop.

#include "framework/UiHandler.h"
#include "DialogImpl.h"
#include "FileDialogSetup.h"
#include "QtTranslations.h"
#include "framework/ModalOwner.h"
#include "framework/UiConstants.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace framework {

namespace {

// Only the icon bits of the flags count; any other icon value, or none, shows no icon.
QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int UiHandler::ShowMessageBox(const MessageBoxRequest& request) {
    FollowInterfaceLanguage();
    // Only MB_YESNO gets Yes and No buttons; every other button type shows a single OK.
    const bool yesNo = (request.flags & MB_TYPEMASK) == MB_YESNO;
    QMessageBox box(IconOf(request.flags), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    ModalOwner(request.window));
    // Escape presses the lone OK, so closing the box also answers IDOK.
    if (!yesNo) {
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    // The owner gets the activation back once the box is gone, as it does when a dialog ends.
    ReturnActivation(box.parentWidget());
    switch (answer) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

bool UiHandler::ShowFileDialog(FileDialogRequest& request) {
    FollowInterfaceLanguage();
    QFileDialog dialog(ModalOwner(request.parent));
    ConfigureFileDialog(dialog, request);
    const int result = dialog.exec();
    ReturnActivation(dialog.parentWidget());
    // On cancel, request.pathName keeps its preset name and the caller gets false.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    // Only the first selected name is taken.
    request.pathName = dialog.selectedFiles().constFirst().toStdString();
    return true;
}

bool UiHandler::OpenDocument(const std::string& path) {
    // The path goes to the desktop as a file URL, and its default application for that type opens
    // it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

int UiHandler::RunModal(CDialog& dialog) {
    // The window's own exec() loop runs until DialogWindow::End calls done(), and its result is
    // the dialog's result.
    return dialog.impl().window->dialog->exec();
}

} // namespace framework

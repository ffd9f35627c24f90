/*
 * Keeps the one application object in a file-level pointer and runs it on Qt. RunApplication
 * builds the QApplication, names it after the executable's file name without its last suffix, and
 * sets the UI font for the resource language. It then asks the registered object to start before
 * entering the event loop. An object must already be constructed, and StartApplication must
 * succeed, or the run ends at once with 0.
 */
#include "CApplication.h"

#include "Help.h"
#include "Locale.h"
#include "qt/DialogFont.h"

#include <QApplication>
#include <QFileInfo>
#include <QString>

namespace platform {

namespace {

CApplication* registered = nullptr;

} // namespace

CApplication::CApplication() {
    registered = this;
}

CApplication::~CApplication() {
    // Only the object still registered clears the pointer, so destroying an older object after a
    // newer one was built leaves the newer one in place.
    if (registered == this) {
        registered = nullptr;
    }
}

bool CApplication::StartApplication() {
    return true;
}

bool CApplication::OnCommand(unsigned /*id*/) {
    return false;
}

void CApplication::OnHelp() {
    ShowGuide();
}

void CApplication::SetMainWindow(CDialog* window) {
    mainWindow_ = window;
}

CDialog* CApplication::GetMainWindow() const {
    return mainWindow_;
}

CApplication* CApplication::Instance() {
    return registered;
}

std::string ApplicationName() {
    return QCoreApplication::instance() != nullptr
               ? QCoreApplication::applicationName().toStdString()
               : std::string();
}

std::string ExecutableDirectory() {
    return QCoreApplication::applicationDirPath().toStdString();
}

int RunApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc > 0) {
        QApplication::setApplicationName(
            QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
    }
    // Message boxes and file dialogs show Japanese texts in a Japanese font too.
    QApplication::setFont(UiFont(ResourceLanguage()));
    CApplication* app = CApplication::Instance();
    if (app == nullptr || !app->StartApplication()) {
        return 0;
    }
    return QApplication::exec();
}

void InitCommonControlsEx(unsigned /*classes*/) {}

} // namespace platform

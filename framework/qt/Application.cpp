// The framework's entry and the application's name and folder, from Qt's application object.

#include "DialogFont.h"
#include "framework/CApplication.h"
#include "framework/StringTable.h"
#include "platform/Path.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <system_error>

namespace framework {

std::string ApplicationName() {
    return QCoreApplication::instance() != nullptr
               ? QCoreApplication::applicationName().toStdString()
               : std::string();
}

std::string ExecutableDirectory() {
    // The folder's name as the system has it: bytes that are no UTF-8 survive only this way.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return platform::PathToUtf8(self.parent_path());
    }
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

int RunApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc > 0) {
        QApplication::setApplicationName(
            QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
    }
    // Message boxes and file dialogs show Japanese texts in a Japanese font too.
    QApplication::setFont(UiFont(UserLanguage()));
    CApplication* app = CApplication::Instance();
    if (app == nullptr || !app->StartApplication()) {
        return 0;
    }
    return QApplication::exec();
}

void InitCommonControlsEx(unsigned /*classes*/) {}

} // namespace framework

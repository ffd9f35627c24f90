// The framework's entry and the application's name and folder, from Qt's application object.

#include "DialogFont.h"
#include "framework/CApplication.h"
#include "framework/StringTable.h"
#include "platform/Path.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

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

namespace {

// QGuiApplication's and QApplication's own options, each with whether a value follows it.
constexpr std::pair<std::string_view, int> kQtOptions[] = {
    {"-platform", 1},
    {"-platformpluginpath", 1},
    {"-platformtheme", 1},
    {"-plugin", 1},
    {"-qwindowgeometry", 1},
    {"-qwindowicon", 1},
    {"-qwindowtitle", 1},
    {"-reverse", 0},
    {"-session", 1},
    {"-display", 1},
    {"-geometry", 1},
    {"-style", 1},
    {"-stylesheet", 1},
    {"-widgetcount", 0},
    {"-nograb", 0},
    {"-dograb", 0},
    {"-sync", 0},
};

// The platform plug-in that Qt will start: "-platform" first, then QT_QPA_PLATFORM; empty for
// the one it picks itself.
std::string_view ChosenPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform") {
            return argv[i + 1];
        }
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable == nullptr ? std::string_view() : std::string_view(variable);
}

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

bool HasDisplay(int argc, char** argv) {
    // A list ("wayland;xcb") is tried in order; each entry may carry options after ':'.
    const std::string_view platforms = ChosenPlatform(argc, argv);
    bool onlyDisplayServers = true;
    for (std::size_t start = 0; start <= platforms.size() && !platforms.empty();) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string_view entry = platforms.substr(start, end - start);
        const std::string_view name = entry.substr(0, entry.find(':'));
        onlyDisplayServers = onlyDisplayServers && (name == "xcb" || name.starts_with("wayland"));
        start = end + 1;
    }
    // The X server and the Wayland compositor are found through these; Qt aborts without them.
    return !onlyDisplayServers || Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

int WindowSystemOptionValues(std::string_view argument) {
    for (const auto& [name, values] : kQtOptions) {
        if (argument == name) {
            return values;
        }
    }
    return -1;
}

void InitCommonControlsEx(unsigned /*classes*/) {}

} // namespace framework

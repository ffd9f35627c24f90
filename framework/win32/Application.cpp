// The framework's entry and the application's name and folder, from the running module.

#include "WindowsApi.h"
#include "framework/CApplication.h"
#include "platform/win32/Utf16.h"

#include <filesystem>
#include <string>

namespace framework {

namespace {

std::filesystem::path ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2); // cut short: a longer path
    }
}

} // namespace

std::string ApplicationName() {
    return platform::Narrow(ModulePath().stem().wstring());
}

std::string ExecutableDirectory() {
    return platform::Narrow(ModulePath().parent_path().wstring());
}

int RunApplication(int /*argc*/, char** /*argv*/) {
    InitCommonControlsEx(ICC_WIN95_CLASSES);
    CApplication* app = CApplication::Instance();
    if (app == nullptr || !app->StartApplication()) {
        return 0;
    }
    // The application lives on until the thread is told to quit.
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

bool HasDisplay(int /*argc*/, char** /*argv*/) {
    return true;
}

int WindowSystemOptionValues(std::string_view /*argument*/) {
    return -1;
}

void InitCommonControlsEx(unsigned classes) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = classes;
    ::InitCommonControlsEx(&controls);
}

} // namespace framework

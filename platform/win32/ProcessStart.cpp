#include "platform/ProcessStart.h"

#include "StandardHandle.h"
#include "Utf16.h"
#include "WindowsApi.h"

#include <cstdio>
#include <iostream>

// The C runtime's own splitting of the wide command line, by the rules by which it splits the
// narrow one for main(), as its documentation declares it (mingw-w64's headers do not).
extern "C" {
struct WideStartupInfo {
    int newMode;
};
int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment, int expandWildcards,
                   WideStartupInfo* startInfo);
}

namespace platform {

namespace {

// The console's screen buffer, readable too, as its mode is read before text is written to it.
HANDLE ConsoleOutput() {
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // The C runtime's rather than shell32's CommandLineToArgvW: the same words as main() gets, and
    // no library of several MiB loaded at every start for them. The runtime keeps the array.
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    WideStartupInfo startInfo{0};
    if (__wgetmainargs(&count, &wide, &environment, 0, &startInfo) < 0 || wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Narrow(wide[i]));
    }
    return arguments;
}

void AttachParentConsole() {
    const bool output = LeadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errors = LeadsSomewhere(STD_ERROR_HANDLE);
    if ((output && errors) || ::AttachConsole(ATTACH_PARENT_PROCESS) == FALSE) {
        return;
    }
    // The C runtime's streams, and the C++ streams that write through them, to the console; and
    // the standard handles, which the program's own streams write through.
    if (!output && std::freopen("CONOUT$", "w", stdout) != nullptr) {
        std::cout.clear();
        ::SetStdHandle(STD_OUTPUT_HANDLE, ConsoleOutput());
    }
    if (!errors && std::freopen("CONOUT$", "w", stderr) != nullptr) {
        std::cerr.clear();
        ::SetStdHandle(STD_ERROR_HANDLE, ConsoleOutput());
    }
}

} // namespace platform

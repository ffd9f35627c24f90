// A windowed program started from Explorer or a shortcut has no standard error: what the command
// line would have written there comes to the user in the application's message box for an error,
// once, as it ends. With a standard error, no box. In-process through the framework's message box,
// and the windowed program itself as Explorer starts it, its box read and answered on the screen.

#include "framework/UnwrittenErrors.h"
#include "app/CommandRunner.h"
#include "framework/CApplication.h"
#include "framework/win32/WindowsApi.h"
#include "platform/ConsoleStreams.h"
#include "support/BuildPath.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes the process's standard error away, as a program started without a console has none.
class WithoutStandardError {
public:
    WithoutStandardError() : saved_(::GetStdHandle(STD_ERROR_HANDLE)) {
        ::SetStdHandle(STD_ERROR_HANDLE, nullptr);
    }
    ~WithoutStandardError() { ::SetStdHandle(STD_ERROR_HANDLE, saved_); }
    WithoutStandardError(const WithoutStandardError&) = delete;
    WithoutStandardError& operator=(const WithoutStandardError&) = delete;

private:
    HANDLE saved_;
};

struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string text; // the box's text, or its start
};

// A settings file that does not exist.
std::filesystem::path MissingFile() {
    return std::filesystem::temp_directory_path() /
           ("tarnwick-missing-" + std::to_string(::GetCurrentProcessId()) + ".srv");
}

std::vector<Case> Cases() {
    return {
        // A file dropped on the program's icon: no command.
        {{"Grüße.srv"}, kExitUsage, "Tarnwick: unexpected argument 'Grüße.srv'\nUsage: Tarnwick "},
        {{"--bogus"}, kExitUsage, "Tarnwick: unrecognized option '--bogus'\nUsage: Tarnwick "},
        {{"--show", MissingFile().string()}, kExitFailure, "Failed to read the data file."},
    };
}

int RunCase(const Case& c) {
    return RunCommandLine("Tarnwick", c.arguments, platform::StandardOutput(),
                          platform::StandardError());
}

TEST(UnwrittenErrors, ShowInOneErrorBoxOwnedByTheApplication) {
    for (const Case& c : Cases()) {
        ScriptedUi ui;
        {
            WithoutStandardError nowhere;
            EXPECT_EQ(RunCase(c), c.status) << c.arguments.front();
        }
        framework::ShowUnwrittenErrors();
        ASSERT_EQ(ui.boxes.size(), 1u) << c.arguments.front();
        const ScriptedUi::Box& box = ui.boxes.front();
        EXPECT_EQ(box.text.substr(0, c.text.size()), c.text);
        EXPECT_FALSE(box.text.ends_with('\n')) << "the box ends its last line itself";
        EXPECT_EQ(box.caption, framework::ApplicationName());
        EXPECT_EQ(box.flags, framework::MB_ICONERROR);
        EXPECT_FALSE(box.ownedByWindow);
        // Shown once: nothing is left for another box.
        framework::ShowUnwrittenErrors();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
}

TEST(UnwrittenErrors, NoBoxWhereStandardErrorLeadsSomewhere) {
    for (const Case& c : Cases()) {
        ScriptedUi ui;
        EXPECT_EQ(RunCase(c), c.status) << c.arguments.front();
        framework::ShowUnwrittenErrors();
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    }
}

struct DialogSearch {
    DWORD processId;
    HWND found = nullptr;
};

// A callback of the system's is stdcall on 32-bit Windows, which a lambda cannot be.
BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    auto& s = *reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (owner == s.processId && std::wstring_view(className) == L"#32770" &&
        ::IsWindowVisible(window)) {
        s.found = window;
        return FALSE;
    }
    return TRUE;
}

// A top-level dialog of the process on the screen: its message box, whose texts are set before it
// shows.
HWND DialogOf(DWORD processId) {
    DialogSearch search{processId};
    ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND window) {
    wchar_t text[4096] = {};
    ::GetWindowTextW(window, text, 4096);
    const std::u8string bytes = std::filesystem::path(text).u8string();
    return std::string(bytes.begin(), bytes.end());
}

struct Shown {
    std::string caption;
    std::string text;
    DWORD status = 0xFFFFFFFF;
};

// Starts the windowed program as Explorer does, without a console or standard handles; reads the
// message box it shows and answers OK. Nothing when no box came before the program ended.
std::optional<Shown> StartAsExplorerDoes(const std::wstring& arguments) {
    const std::wstring program = BuildPath(TARNWICK_PROGRAM).wstring();
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES; // all three null
    PROCESS_INFORMATION process{};
    // The test itself has no console under Wine's test run, so the program finds none to attach
    // to, as when Explorer starts it.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start the program, error " << ::GetLastError();
        return std::nullopt;
    }
    std::optional<Shown> shown;
    HWND box = nullptr;
    // A minute's wait for the box at most, while the program still runs.
    for (int i = 0; i < 1200 && box == nullptr; ++i) {
        box = DialogOf(process.dwProcessId);
        if (box == nullptr && ::WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
            break;
        }
    }
    if (box != nullptr) {
        // The box's text is its static control's, id 0xFFFF.
        shown = Shown{WindowText(box), WindowText(::GetDlgItem(box, 0xFFFF))};
        ::PostMessageW(box, WM_COMMAND, framework::IDOK, 0);
    }
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end";
        ::TerminateProcess(process.hProcess, 99);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    if (shown) {
        ::GetExitCodeProcess(process.hProcess, &shown->status);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return shown;
}

TEST(UnwrittenErrors, TheWindowedProgramStartedFromExplorerShowsThem) {
    // A file dropped on the program's icon, and a command that fails.
    const struct {
        std::wstring arguments;
        DWORD status;
        std::string text;
    } cases[] = {
        {L"dropped.srv", 2, "Tarnwick: unexpected argument 'dropped.srv'\nUsage: Tarnwick "},
        {L"--show \"" + MissingFile().wstring() + L"\"", 1, "Failed to read the data file."},
    };
    for (const auto& c : cases) {
        const std::optional<Shown> shown = StartAsExplorerDoes(c.arguments);
        ASSERT_TRUE(shown.has_value()) << "no message box for " << c.text;
        EXPECT_EQ(shown->caption, "Tarnwick");
        EXPECT_EQ(shown->text.substr(0, c.text.size()), c.text);
        EXPECT_EQ(shown->status, c.status);
    }
}

} // namespace

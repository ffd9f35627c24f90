// The console program Tarnwick.com as a prompt runs it: a process of its own with its output on
// pipes, in folders and files named in German and Japanese. It must end with the command's exit
// status and write UTF-8 to a pipe, whatever the system's code page; the simulated driver library
// beside it stands in for the adapter.

#include "support/BuildPath.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Block = std::array<std::uint8_t, 15>;

// Channel 5, dead band 100, boost 1, damper 50, stretcher 39, travel 0 and 250, neutral -1,
// speed 7, flags retractable, hold and bit 3.
constexpr Block kCustom = {0x04, 0x09, 0x00, 0x09, 0x64, 0x01, 0x32, 0x27,
                           0x00, 0xFA, 0xFF, 0x07, 0x3C, 0x2A, 0x40};

struct Result {
    DWORD status = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

std::wstring ProgramPath() {
    return BuildPath(TARNWICK_CONSOLE_PROGRAM).wstring();
}

std::wstring Quoted(const std::wstring& argument) {
    return L"\"" + argument + L"\"";
}

std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

// Runs the program with these arguments, its output and errors each on a pipe of its own.
Result RunProgram(const std::vector<std::wstring>& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    Result result;
    if (!CreatePipe(&outRead, &outWrite, &inherit, 1 << 16) ||
        !CreatePipe(&errRead, &errWrite, &inherit, 1 << 16)) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine = Quoted(ProgramPath());
    for (const std::wstring& argument : arguments) {
        commandLine += L" " + Quoted(argument);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const std::wstring program = ProgramPath();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start the program, error " << GetLastError();
    } else {
        CloseHandle(outWrite);
        CloseHandle(errWrite);
        outWrite = errWrite = nullptr;
        // The outputs are small: read one after the other, then the status.
        result.out = ReadAll(outRead);
        result.err = ReadAll(errRead);
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &result.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    for (HANDLE h : {outRead, outWrite, errRead, errWrite}) {
        if (h != nullptr) {
            CloseHandle(h);
        }
    }
    return result;
}

std::string Utf8(const std::wstring& text) {
    const std::u8string bytes = fs::path(text).u8string();
    return std::string(bytes.begin(), bytes.end());
}

class ConsoleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() /
               (L"tarnwick-console-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(base);
        folder = base / L"Übung" / L"設定";
        fs::create_directories(folder);
        file = folder / L"Grüße-設定.srv";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(kCustom.data()), kCustom.size());
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base, folder, file;
};

TEST_F(ConsoleProgramTest, ShowsAFileWithAGermanAndJapaneseName) {
    const Result r = RunProgram({L"--show", file.wstring()});
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_NE(r.out.find("Stop Mode: Hold\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Stretcher gain: 49.92 %/degree"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(ConsoleProgramTest, ReadsIntoAndWritesFromSuchNames) {
    const fs::path read = folder / L"読み込み-Größe.srv";
    Result r = RunProgram({L"--read", read.wstring()});
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(r.out, "The reading succeeded.\r\n");
    ASSERT_TRUE(fs::exists(read));
    EXPECT_EQ(fs::file_size(read), 15u);

    r = RunProgram({L"--write=" + file.wstring()});
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(r.out, "The writing suceeded.\r\n");
}

TEST_F(ConsoleProgramTest, AMissingFileFailsWithStatusOne) {
    const Result r = RunProgram({L"--show", (folder / L"ない-Datei.srv").wstring()});
    EXPECT_EQ(r.status, 1u);
    EXPECT_EQ(r.err, "Failed to read the data file.\r\n");
    EXPECT_EQ(r.out, "");
}

// A pipe gets UTF-8, not the system's code page: the file's name comes back as it was given.
TEST_F(ConsoleProgramTest, AFileWithoutACommandIsBadUsageInUtf8) {
    const Result r = RunProgram({file.wstring()});
    EXPECT_EQ(r.status, 2u);
    const std::string expected = "Tarnwick: unexpected argument '" + Utf8(file.wstring()) + "'";
    EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(ConsoleProgramTest, HelpAsWindowsUsersAskForIt) {
    for (const wchar_t* ask : {L"/?", L"-h", L"--help"}) {
        const Result r = RunProgram({ask});
        EXPECT_EQ(r.status, 0u);
        EXPECT_EQ(r.out.rfind("Usage: Tarnwick ", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(RunProgram({L"--bogus"}).status, 2u);
}

} // namespace

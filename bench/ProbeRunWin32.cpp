/*
 * Windows runner for the start-up probes: it starts the probe from the benchmark's own folder with
 * its stdout on a pipe, collects all its output until the pipe breaks, and requires exit code 0.
 * The probe reports its own "shown", "peak" and "processor" numbers. Only the start time is read
 * here, with MonotonicNs just before CreateProcessW, and the probe's "shown" value is compared
 * with it.
 */
#include "ProbeRun.h"

#include "bench/Win32Probe.h"

#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <string>

const char* const kMinimalDialogKind = "Win32";
const char* const kPeakMemoryName = "peak working set";
const char* const kProbeConditions =
    "Both on the display that the benchmark runs on (under Wine: Xvfb), Release builds of the "
    "same compiler flags, linked statically alike, with the same resources (manifest: common "
    "controls 6); Tarnwick starts through its real entry, loads "
    "the simulated Ftd2xx.dll beside it and opens the adapter before its window shows. Shown: "
    "ShowWindow, UpdateWindow and the messages that they queued handled. Peak memory is the "
    "probe's own peak working set (GetProcessMemoryInfo) when its window was shown.";

namespace {

// The probes lie beside the benchmark, as every program of the Windows build does.
std::wstring BesideThisProgram(const std::string& name) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Cuts after the last separator, so "C:\bench\run.exe" becomes "C:\bench\" and the probe's
    // name is appended.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + std::wstring(name.begin(), name.end());
}

[[noreturn]] void Fail(const std::string& program, const std::string& what) {
    std::cerr << program << ": " << what << " (error " << GetLastError() << ")\n";
    std::exit(1);
}

long long NumberAfter(const std::string& text, const std::string& label,
                      const std::string& program) {
    const auto at = text.find(label + ' ');
    if (at == std::string::npos) {
        std::cerr << program << " did not show its window\n";
        std::exit(1);
    }
    // Parses from just after "label ", so "peak 52428800\n" gives 52428800; stoll stops at the
    // line end.
    return std::stoll(text.substr(at + label.size() + 1));
}

} // namespace

void PrepareProbes() {
    // Nothing to set: the probes find the driver library beside them and use the benchmark's
    // display.
}

ProbeRun RunProbe(const std::string& program, const std::string& argument) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        Fail(program, "no pipe");
    }
    // Only the write end is inherited, so the child holds no handle to the read end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const std::wstring path = BesideThisProgram(program);
    // The path is quoted so that a folder with spaces stays one argument.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!argument.empty()) {
        commandLine += L" " + std::wstring(argument.begin(), argument.end());
    }
    PROCESS_INFORMATION process{};

    const std::int64_t start = MonotonicNs();
    // CreateProcessW may write into its command line, hence the writable buffer; inheriting
    // handles is what hands the pipe's write end to the child.
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        Fail(program, "could not be started");
    }
    // The parent's copy of the write end is closed, so ReadFile fails with a broken pipe once the
    // child's copy is gone, which ends the loop.
    CloseHandle(writeEnd);
    std::string text;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts at 1 so that a failed GetExitCodeProcess still counts as a failed run.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0) {
        std::cerr << program << " ended with " << exitCode << '\n';
        std::exit(1);
    }

    ProbeRun run;
    run.startupMs = static_cast<double>(NumberAfter(text, "shown", program) - start) / 1e6;
    // The probe reports bytes, so 52428800 gives 50 MB.
    run.peakMemoryMb = static_cast<double>(NumberAfter(text, "peak", program)) / (1024.0 * 1024.0);
    // Processor time arrives in nanoseconds.
    run.processorMs = static_cast<double>(NumberAfter(text, "processor", program)) / 1e6;
    return run;
}

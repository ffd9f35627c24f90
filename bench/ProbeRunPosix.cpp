/*
 * Runs a start-up probe as a forked child with its stdout on a pipe, reads everything it prints
 * until the pipe closes, then reaps it with wait4 to get its resource use. Start-up time is the
 * probe's printed "shown" time minus a CLOCK_MONOTONIC reading taken just before fork. The two can
 * be compared because that clock is shared by every process on the machine.
 */
#include "ProbeRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

const char* const kMinimalDialogKind = "Qt";
const char* const kPeakMemoryName = "max RSS";
const char* const kProbeConditions =
    "All offscreen, Release builds of the same compiler flags; Tarnwick starts through its real "
    "entry, loads the simulated driver library and opens the adapter before its window shows. "
    "Peak memory is the child's maximum resident set (wait4).";

namespace {

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

void PrepareProbes() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LD_LIBRARY_PATH", SIM_DRIVER_DIR, 1);
}

ProbeRun RunProbe(const std::string& program, const std::string& argument) {
    int output[2];
    if (pipe(output) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const std::int64_t start = NowNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        // Both original pipe ends are closed after dup2, so the child's stdout is the only write
        // end it holds.
        close(output[1]);
        execl(program.c_str(), program.c_str(), argument.empty() ? nullptr : argument.c_str(),
              static_cast<char*>(nullptr));
        std::perror(program.c_str());
        _exit(127);
    }
    // The parent drops its write end too; otherwise read would never see end of file.
    close(output[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(output[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto at = text.find("shown ");
    if (at == std::string::npos || !WIFEXITED(status)) {
        std::cerr << program << " did not show its window\n";
        std::exit(1);
    }
    ProbeRun run;
    run.startupMs = static_cast<double>(std::stoll(text.substr(at + 6)) - start) / 1e6;
    // On Linux ru_maxrss is in kilobytes, so 51200 gives 50 MB.
    run.peakMemoryMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.processorMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return run;
}

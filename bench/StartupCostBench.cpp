// Start-up to the window shown, and peak memory, of the program against a minimal Qt dialog
// program built the same way, measured in the same run, alternately, offscreen.

#include "bench/CommandLine.h"
#include "bench/ResultTable.h"
#include "bench/Statistics.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace {

struct Run {
    double startupMs = 0;
    double peakMemoryMb = 0;
};

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program, reads the time it showed its window and waits for its end.
Run Measure(const char* program) {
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
        close(output[1]);
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }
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
    Run run;
    run.startupMs = static_cast<double>(std::stoll(text.substr(at + 6)) - start) / 1e6;
    run.peakMemoryMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options(argc, argv, {"--runs", "--markdown"});
    const int runs = static_cast<int>(options.Number("--runs", 10));
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LD_LIBRARY_PATH", SIM_DRIVER_DIR, 1);

    std::vector<double> oursStartup, minimalStartup, oursMemory, minimalMemory;
    Measure(STARTUP_PROBE); // warms the file cache for both
    Measure(MINIMAL_PROBE);
    for (int i = 0; i < runs; ++i) {
        const Run ours = Measure(STARTUP_PROBE);
        const Run minimal = Measure(MINIMAL_PROBE);
        oursStartup.push_back(ours.startupMs);
        oursMemory.push_back(ours.peakMemoryMb);
        minimalStartup.push_back(minimal.startupMs);
        minimalMemory.push_back(minimal.peakMemoryMb);
    }

    ResultTable table("Start-up and memory against a minimal Qt dialog program (" +
                          std::to_string(runs) + " runs each, medians)",
                      {"Measure", "Tarnwick", "minimal dialog", "ratio", "target"});
    const double startupRatio = Median(oursStartup) / Median(minimalStartup);
    const double memoryRatio = Median(oursMemory) / Median(minimalMemory);
    table.AddRow({"start-up to window shown (ms)", Fixed(Median(oursStartup), 1),
                  Fixed(Median(minimalStartup), 1), Fixed(startupRatio, 2), "<= 1.3"});
    table.AddRow({"peak memory (MiB, max RSS)", Fixed(Median(oursMemory), 1),
                  Fixed(Median(minimalMemory), 1), Fixed(memoryRatio, 2), "<= 1.3"});
    table.AddNote("Both offscreen, Release builds of the same compiler flags; Tarnwick starts "
                  "through its real entry, loads the simulated driver library and opens the "
                  "adapter before its window shows.");
    table.Publish(options.Text("--markdown", ""));
    return 0;
}

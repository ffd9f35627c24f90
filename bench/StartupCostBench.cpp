// Start-up to the window shown, and peak memory, of the program against a minimal dialog program
// of the same toolkit (Qt, or the Windows API) built the same way and, where the build has it, a
// plain program of that toolkit that makes the same window; measured in the same run, in turn.

#include "bench/CommandLine.h"
#include "bench/ProbeRun.h"
#include "bench/ResultTable.h"
#include "bench/Statistics.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const CommandLine options(argc, argv, {"--runs", "--markdown"});
    const int runs = static_cast<int>(options.Number("--runs", 10));
    PrepareProbes();

    struct Yardstick {
        std::string name;
        std::string program;
        std::vector<double> startup, memory;
    };
    std::vector<Yardstick> yardsticks = {{"minimal dialog", MINIMAL_PROBE, {}, {}}};
#ifdef PLAIN_PROBE
    yardsticks.push_back({"same window, plain", PLAIN_PROBE, {}, {}});
#endif
    std::vector<double> oursStartup, oursMemory;
    RunProbe(STARTUP_PROBE); // warms the file cache for all
    for (const Yardstick& y : yardsticks) {
        RunProbe(y.program);
    }
    for (int i = 0; i < runs; ++i) {
        const ProbeRun ours = RunProbe(STARTUP_PROBE);
        oursStartup.push_back(ours.startupMs);
        oursMemory.push_back(ours.peakMemoryMb);
        for (Yardstick& y : yardsticks) {
            const ProbeRun run = RunProbe(y.program);
            y.startup.push_back(run.startupMs);
            y.memory.push_back(run.peakMemoryMb);
        }
    }

    ResultTable table(std::string("Start-up and memory against a minimal ") + kMinimalDialogKind +
                          " dialog program (" + std::to_string(runs) + " runs each, medians)",
                      {"Measure", "against", "Tarnwick", "yardstick", "ratio", "target"});
    const std::string memoryName = std::string("peak memory (MiB, ") + kPeakMemoryName + ")";
    for (const Yardstick& y : yardsticks) {
        // The minimal dialog keeps the targets it always had; the same window is held closer.
        const char* target = &y == &yardsticks.front() ? "<= 1.3" : "<= 1.1";
        table.AddRow({"start-up to window shown (ms)", y.name, Fixed(Median(oursStartup), 1),
                      Fixed(Median(y.startup), 1),
                      Fixed(Median(oursStartup) / Median(y.startup), 2), target});
        table.AddRow({memoryName, y.name, Fixed(Median(oursMemory), 1), Fixed(Median(y.memory), 1),
                      Fixed(Median(oursMemory) / Median(y.memory), 2), target});
    }
    table.AddNote(kProbeConditions);
    if (yardsticks.size() > 1) {
        table.AddNote("Same window, plain: the main window's template made with the toolkit's "
                      "own controls by a plain program, with the slider ranges and ticks, the "
                      "menu and the texts at start; no adapter.");
    }
    table.Publish(options.Text("--markdown", ""));
    return 0;
}

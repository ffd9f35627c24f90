// Start-up to the window shown, and peak memory, of the program against a minimal dialog program
// of the same toolkit (Qt, or the Windows API) built the same way, measured in the same run,
// alternately.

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

    std::vector<double> oursStartup, minimalStartup, oursMemory, minimalMemory;
    RunProbe(STARTUP_PROBE); // warms the file cache for both
    RunProbe(MINIMAL_PROBE);
    for (int i = 0; i < runs; ++i) {
        const ProbeRun ours = RunProbe(STARTUP_PROBE);
        const ProbeRun minimal = RunProbe(MINIMAL_PROBE);
        oursStartup.push_back(ours.startupMs);
        oursMemory.push_back(ours.peakMemoryMb);
        minimalStartup.push_back(minimal.startupMs);
        minimalMemory.push_back(minimal.peakMemoryMb);
    }

    ResultTable table(std::string("Start-up and memory against a minimal ") + kMinimalDialogKind +
                          " dialog program (" + std::to_string(runs) + " runs each, medians)",
                      {"Measure", "Tarnwick", "minimal dialog", "ratio", "target"});
    const double startupRatio = Median(oursStartup) / Median(minimalStartup);
    const double memoryRatio = Median(oursMemory) / Median(minimalMemory);
    table.AddRow({"start-up to window shown (ms)", Fixed(Median(oursStartup), 1),
                  Fixed(Median(minimalStartup), 1), Fixed(startupRatio, 2), "<= 1.3"});
    table.AddRow({std::string("peak memory (MiB, ") + kPeakMemoryName + ")",
                  Fixed(Median(oursMemory), 1), Fixed(Median(minimalMemory), 1),
                  Fixed(memoryRatio, 2), "<= 1.3"});
    table.AddNote(kProbeConditions);
    table.Publish(options.Text("--markdown", ""));
    return 0;
}

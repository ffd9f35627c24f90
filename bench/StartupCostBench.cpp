// Start-up to the window shown, and peak memory, of the program against yardsticks of the same
// toolkit (Qt, or the Windows API) built the same way, measured in the same run, alternately: a
// minimal dialog program and, where the build has one, a plain program that makes the same main
// window. On Windows, the program's peak memory once an accessibility client has asked its window
// too.

#include "bench/CommandLine.h"
#include "bench/ProbeRun.h"
#include "bench/ResultTable.h"
#include "bench/Statistics.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Contender {
    explicit Contender(std::string program_, std::string argument_ = {})
        : program(std::move(program_)), argument(std::move(argument_)) {}

    std::string program;
    std::string argument;
    std::vector<double> startupMs;
    std::vector<double> memoryMb;
    std::vector<double> processorMs;

    void Run() {
        const ProbeRun run = RunProbe(program, argument);
        startupMs.push_back(run.startupMs);
        memoryMb.push_back(run.peakMemoryMb);
        processorMs.push_back(run.processorMs);
    }
};

std::string Ratio(double ours, const std::vector<double>& theirs) {
    return Fixed(ours / Median(theirs), 2);
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options(argc, argv, {"--runs", "--markdown"});
    const int runs = static_cast<int>(options.Number("--runs", 10));
    PrepareProbes();

    Contender ours{STARTUP_PROBE};
    Contender minimal{MINIMAL_PROBE};
    std::vector<Contender*> contenders{&ours};
#ifdef SAME_WINDOW_PROBE
    Contender sameWindow{SAME_WINDOW_PROBE};
    contenders.push_back(&sameWindow);
#endif
#ifdef ACCESSIBILITY_CLIENT_ARGUMENT
    Contender asked{STARTUP_PROBE, ACCESSIBILITY_CLIENT_ARGUMENT};
    contenders.push_back(&asked);
#endif
    contenders.push_back(&minimal);

    for (Contender* contender : contenders) {
        RunProbe(contender->program, contender->argument); // warms the file cache
    }
    for (int i = 0; i < runs; ++i) {
        for (Contender* contender : contenders) {
            contender->Run();
        }
    }

    std::vector<std::string> headers{"Measure", "Tarnwick"};
#ifdef SAME_WINDOW_PROBE
    headers.insert(headers.end(), {"same window, plain program", "ratio", "target"});
#endif
    headers.insert(headers.end(), {"minimal dialog", "ratio", "target"});
    ResultTable table(std::string("Start-up and memory against ") + kMinimalDialogKind +
                          " programs of the same toolkit (" + std::to_string(runs) +
                          " runs each, alternately, medians)",
                      headers);
    const auto addRow = [&](const std::string& measure, const std::vector<double>& values,
                            std::vector<double> Contender::*measured) {
        const double value = Median(values);
        std::vector<std::string> row{measure, Fixed(value, 1)};
#ifdef SAME_WINDOW_PROBE
        row.insert(row.end(), {Fixed(Median(sameWindow.*measured), 1),
                               Ratio(value, sameWindow.*measured), "<= 1.1"});
#endif
        row.insert(row.end(), {Fixed(Median(minimal.*measured), 1), Ratio(value, minimal.*measured),
                               "<= 1.3"});
        table.AddRow(row);
    };
    const std::string memory = std::string("peak memory (MiB, ") + kPeakMemoryName + ")";
    addRow("start-up to window shown (ms)", ours.startupMs, &Contender::startupMs);
    addRow("processor time of the probe (ms)", ours.processorMs, &Contender::processorMs);
    addRow(memory, ours.memoryMb, &Contender::memoryMb);
#ifdef ACCESSIBILITY_CLIENT_ARGUMENT
    addRow(memory + ", once an accessibility client asked", asked.memoryMb, &Contender::memoryMb);
#endif
    table.AddNote(kProbeConditions);
    table.Publish(options.Text("--markdown", ""));
    return 0;
}

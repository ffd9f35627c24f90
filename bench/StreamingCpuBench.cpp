// The processor time the program takes while it streams to a connected servo and the user does
// nothing: the process's user and system time over the wall time, in percent of one core.

#include "bench/CommandLine.h"
#include "bench/ConnectedWindow.h"
#include "bench/ResultTable.h"
#include "sim/SimControl.h"

#include <QTest>

#include <sys/resource.h>

#include <chrono>
#include <iostream>

namespace {

// Sums the process's user and system time. Seconds and microseconds are added separately and then
// combined, so 1 s 700,000 us plus 0 s 500,000 us gives 2.2 s.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options(argc, argv, {"--seconds", "--markdown"});
    // Streams for 60 seconds unless told otherwise.
    const int seconds = static_cast<int>(options.Number("--seconds", 60));
    double percent = 0;
    std::size_t frames = 0;
    // The measurement runs inside the callback, while the window is connected to the simulated
    // servo; nothing is measured if it never connects.
    const bool connected = RunConnectedWindow(argv[0], [&](CTarnwickDlg&) {
        const std::size_t writesBefore = sim_write_count();
        const double cpuBefore = CpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        // qWait keeps the event loop running for the whole span, so the timer thread and the event
        // loop both work as they would for an idle user.
        QTest::qWait(seconds * 1000);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
        // Processor time over wall time, in percent of one core: 0.3 s over 60 s gives 0.5.
        percent = (CpuSeconds() - cpuBefore) / wall.count() * 100;
        frames = sim_write_count() - writesBefore;
    });
    if (!connected) {
        std::cerr << "could not connect to the simulated servo\n";
        return 1;
    }

    ResultTable table("Processor time while streaming", {"Measure", "value", "target"});
    table.AddRow({"CPU over " + std::to_string(seconds) + " s of streaming (% of one core)",
                  Fixed(percent, 3), "< 1"});
    // One frame per 50 ms period is 20 per second, so 60 s should give about 1200 frames.
    table.AddRow(
        {"frames written", std::to_string(frames), "about " + std::to_string(seconds * 20)});
    table.AddNote("The whole process, offscreen, connected to the simulated servo, the user idle: "
                  "the stream's timer thread, the event loop and the simulated driver together.");
    table.Publish(options.Text("--markdown", ""));
    return 0;
}

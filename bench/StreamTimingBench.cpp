// Measures how evenly the channel stream sends its frames, side by side with plain ways of sending
// a frame every 50 ms (a sleep loop, and the timers of the toolkit or system that the build has),
// while other threads keep the remaining cores busy. The frame times
// come from the simulated adapter's write log, so every contender is timed at the same place.

#include "SimControl.h"
#include "bench/CommandLine.h"
#include "bench/ResultTable.h"
#include "bench/SimulatedAdapter.h"
#include "bench/SpinLoad.h"
#include "bench/Statistics.h"
#include "bench/TimerContenders.h"
#include "device/Dovan.h"
#include "servo/ChannelState.h"
#include "servo/ChannelStream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The period in two forms, a number for the statistics and targets and a duration for sleeping and
// timers; the two must agree.
constexpr double kPeriodMs = 50.0;
constexpr auto kPeriod = 50ms;

// Targets for the channel stream.
constexpr double kMedianToleranceMs = 0.05;
// MeetsTargets checks these limits, and the table's notes repeat them in text, so changing one
// means changing the note too.
constexpr double kP99LimitMs = 1.0;
constexpr double kDriftLimitMs = 1.0;

// One way of sending frames; main runs each in turn on the simulated adapter and measures its
// write log.
struct Contender {
    std::string name;
    // Sends `frames` frames on the open simulated adapter.
    std::function<void(std::size_t frames)> run;
};

// Packs the shared channel state into a frame once. main sets every channel to 1023 before any
// contender runs, so every contender sends the same frame.
ChannelFrame TheFrame() {
    ChannelFrame frame;
    PackFrame(theChannelState.channels, theChannelState.digital, frame);
    return frame;
}

// Every contender but the stream writes through here, so all their frames reach the same adapter
// write whose log supplies the times.
void WriteFrame(const ChannelFrame& frame) {
    theAdapter.Write(frame.bytes.data(), ChannelFrame::kSize);
}

void RunChannelStream(std::size_t frames) {
    StartChannelStream();
    // Asking the simulation for its count takes the adapter's lock; doing it while the stream
    // runs could delay a frame behind this thread, so it is asked only once the frames are due.
    std::this_thread::sleep_for(kPeriod * (frames + 1) + kPeriod / 2);
    // Polls once a period until the log holds `frames` writes; any frames written before the stop
    // are cut off later by main's resize.
    while (sim_write_count() < frames) {
        std::this_thread::sleep_for(kPeriod);
    }
    StopChannelStream();
}

// Each period is the sleep plus the write and any oversleep, and nothing corrects for it, so these
// errors add up in the drift.
void RunSleepLoop(std::size_t frames) {
    const ChannelFrame frame = TheFrame();
    for (std::size_t i = 0; i < frames; ++i) {
        std::this_thread::sleep_for(kPeriod);
        WriteFrame(frame);
    }
}

// A plain timer of the platform, writing the frame at each tick.
Contender FromTimer(const TimerContender& timer) {
    // The frame is built once per run, and the tick refers to it by reference; this holds because
    // the timer's run returns only after its last tick.
    return {timer.name, [run = timer.run](std::size_t frames) {
                const ChannelFrame frame = TheFrame();
                run(kPeriod, frames, [&frame] { WriteFrame(frame); });
            }};
}

// Formats the table's "Meets targets" column.
std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

// All three must hold. Median and drift are taken in absolute value, so either sign counts; the
// drift limit is strict while the other two allow equality.
bool MeetsTargets(const PeriodStats& s) {
    return std::abs(s.medianPeriodMs - kPeriodMs) <= kMedianToleranceMs &&
           s.p99DeviationMs <= kP99LimitMs && std::abs(s.driftMs) < kDriftLimitMs;
}

// The contender with the smallest value of a measure, for the notes under the table.
std::string Best(const std::vector<Contender>& contenders, const std::vector<PeriodStats>& stats,
                 const std::function<double(const PeriodStats&)>& measure) {
    // Only a strictly smaller value replaces the best, so ties keep the earlier contender, and the
    // channel stream is listed first. This expects stats to be non-empty and in the same order as
    // contenders.
    std::size_t best = 0;
    for (std::size_t i = 1; i < stats.size(); ++i) {
        if (measure(stats[i]) < measure(stats[best])) {
            best = i;
        }
    }
    return contenders[best].name;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Names the flags the bench accepts.
        const CommandLine flags(argc, argv, {"--frames", "--load-threads", "--link", "--markdown"});
        const auto frames = static_cast<std::size_t>(flags.Number("--frames", 400));
        const BenchLink link = BenchLinkNamed(flags.Text("--link", "library"));
        // hardware_concurrency may report 0, so at least 2 cores are assumed. The default load is
        // one thread fewer than the cores: 8 cores give 7 spinning threads.
        const auto cores = std::max(2u, std::thread::hardware_concurrency());
        const auto loadThreads = static_cast<unsigned>(flags.Number("--load-threads", cores - 1));
        // MeasurePeriods needs at least two times, so fewer frames are refused before anything
        // runs.
        if (frames < 2) {
            throw std::invalid_argument("--frames needs at least 2");
        }

        // Sets every analog and digital channel to the same value before TheFrame packs them.
        for (int i = 0; i < ChannelFrame::kChannels + ChannelFrame::kDigitalChannels; ++i) {
            theChannelState.SetChannel(i, 1023);
        }

        std::vector<Contender> contenders = {
            {"channel stream (ours)", RunChannelStream},
            {"sleep_for(50ms) loop", RunSleepLoop},
        };
        // The toolkit's or system's timers follow the two fixed contenders, each wrapped by
        // FromTimer.
        const std::vector<TimerContender> timers = PlatformTimerContenders();
        for (const auto& timer : timers) {
            contenders.push_back(FromTimer(timer));
        }
        // Over the library a frame is timed by the simulated library as it is called; over the
        // serial link, for the targets, at the program's call of the link's write. The times at
        // which the servo's side of the pseudo-terminal read the frames go to a table of their
        // own.
        std::vector<PeriodStats> stats;
        std::vector<PeriodStats> readStats;
        std::vector<std::vector<double>> handOversMs;
        std::vector<std::vector<double>> writeTimesMs;
        {
            // The spinning load lives only for this block, so it covers every contender's run and
            // ends before the adapter is closed and the tables are built.
            const SpinLoad load(loadThreads);
            for (const auto& contender : contenders) {
                std::cerr << "measuring " << contender.name << " over " << frames << " frames\n";
                // Each contender gets the adapter opened anew on the chosen link before its run.
                OpenSimulatedAdapter(link);
                contender.run(frames);
                auto calls = WriteCallTimesNs(ChannelFrame::kSize);
                auto reads = WriteTimesNs(ChannelFrame::kSize);
                // A contender that logged fewer than `frames` of either kind of time ends the
                // whole bench with an error instead of being measured on a short series.
                if (calls.size() < frames || reads.size() < frames) {
                    throw std::runtime_error(contender.name + " sent too few frames");
                }
                // Both series are cut to exactly `frames`, so every contender is measured over the
                // same count and the i-th call pairs with the i-th read.
                calls.resize(frames);
                reads.resize(frames);
                // Over the serial link the targets use the program's call times; over the library,
                // the log's times. The read series is kept for the second table in both cases.
                stats.push_back(
                    MeasurePeriods(link == BenchLink::serial ? calls : reads, kPeriodMs));
                readStats.push_back(MeasurePeriods(reads, kPeriodMs));
                std::vector<double> handOvers;
                // Each hand-over is the i-th read time minus the i-th call time, in milliseconds.
                for (std::size_t i = 0; i < frames; ++i) {
                    handOvers.push_back(static_cast<double>(reads[i] - calls[i]) / 1e6);
                }
                handOversMs.push_back(std::move(handOvers));
                std::vector<double> writeTimes;
                // Write durations are kept in full, not cut to `frames`.
                for (const std::int64_t ns : WriteCallDurationsNs(ChannelFrame::kSize)) {
                    writeTimes.push_back(static_cast<double>(ns) / 1e6);
                }
                writeTimesMs.push_back(std::move(writeTimes));
            }
        }
        CloseSimulatedAdapter();

        // With the defaults on 8 cores the title reads "Stream timing: 400 frames of 25 bytes, 7
        // spinning load thread(s) on 8 cores".
        ResultTable table("Stream timing" +
                              std::string(link == BenchLink::serial
                                              ? " over the serial port (pseudo-terminal)"
                                              : "") +
                              ": " + std::to_string(frames) + " frames of 25 bytes, " +
                              std::to_string(loadThreads) + " spinning load thread(s) on " +
                              std::to_string(cores) + " cores",
                          {"Contender", "Frames", "Median period (ms)", "p99 |period - 50| (ms)",
                           "Max |period - 50| (ms)", "Drift (ms)", "Meets targets"});
        // Rows follow the order of contenders, which stats shares index by index.
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            const auto& s = stats[i];
            table.AddRow({contenders[i].name, std::to_string(s.events), Fixed(s.medianPeriodMs, 3),
                          Fixed(s.p99DeviationMs, 3), Fixed(s.maxDeviationMs, 3),
                          Fixed(s.driftMs, 3), YesNo(MeetsTargets(s))});
        }
        table.AddNote(link == BenchLink::serial
                          ? "Times are those of the program's calls of the adapter's write "
                            "(FT_Write of the serial link), where a serial port's driver sends "
                            "the bytes; the next table has the pseudo-terminal's other side."
                          : "Times are those of the simulated adapter's write log "
                            "(sim_write_get).");
        // Each platform timer adds its own note under the table.
        for (const auto& timer : timers) {
            table.AddNote(timer.note);
        }
        table.AddNote("period[i] = t[i] - t[i-1]; p99 is the nearest-rank 99th percentile.");
        table.AddNote("Drift = t[n-1] - t[0] - (n - 1) * 50 ms.");
        table.AddNote(
            "Targets: median 50.00 +/- 0.05 ms, p99 |period - 50| <= 1 ms, |drift| < 1 ms.");
        // Best is asked once per measure, and median and drift are compared by their distance from
        // zero.
        table.AddNote(
            "Best median: " +
            Best(contenders, stats,
                 [](const PeriodStats& s) { return std::abs(s.medianPeriodMs - kPeriodMs); }) +
            "; best p99: " +
            Best(contenders, stats, [](const PeriodStats& s) { return s.p99DeviationMs; }) +
            "; best max: " +
            Best(contenders, stats, [](const PeriodStats& s) { return s.maxDeviationMs; }) +
            "; best drift: " +
            Best(contenders, stats, [](const PeriodStats& s) { return std::abs(s.driftMs); }) +
            ".");
        // The default markdown path is empty.
        table.Publish(flags.Text("--markdown", ""));
        // The second table exists only for the serial link, where call times and read times
        // differ.
        if (link == BenchLink::serial) {
            ResultTable read("The same frames where the servo's side of the pseudo-terminal read "
                             "them",
                             {"Contender", "Median period (ms)", "p99 |period - 50| (ms)",
                              "Max |period - 50| (ms)", "Drift (ms)", "Hand-over median (ms)",
                              "Hand-over p99 (ms)", "Hand-over max (ms)", "Write p99 (ms)",
                              "Write max (ms)"});
            for (std::size_t i = 0; i < contenders.size(); ++i) {
                const auto& s = readStats[i];
                const auto& h = handOversMs[i];
                read.AddRow({contenders[i].name, Fixed(s.medianPeriodMs, 3),
                             Fixed(s.p99DeviationMs, 3), Fixed(s.maxDeviationMs, 3),
                             Fixed(s.driftMs, 3), Fixed(Median(h), 3),
                             Fixed(Percentile(h, 0.99), 3), Fixed(Percentile(h, 1.0), 3),
                             Fixed(Percentile(writeTimesMs[i], 0.99), 3),
                             Fixed(Percentile(writeTimesMs[i], 1.0), 3)});
            }
            read.AddNote("Times are those of the simulated servo's write log (sim_write_get): when "
                         "the thread on the pseudo-terminal's other side read the frame.");
            read.AddNote("Hand-over = that time - the time of the program's call, per frame: the "
                         "kernel's worker moving the bytes to the other side, and that thread's "
                         "waking.");
            read.AddNote("Write = the program's call of the link's write, from its call to its "
                         "return.");
            read.Publish(flags.Text("--markdown", ""));
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "stream_timing_bench: " << error.what() << '\n';
        return 1;
    }
}

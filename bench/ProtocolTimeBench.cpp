// Measures how long the servo commands' exchanges take on the simulated servo with the line's
// time modelled, against the floor that their bytes on the wire and their fixed pauses allow; over
// the simulated library or, with --link serial, over the serial port with the servo behind a
// pseudo-terminal.

#include "SimControl.h"
#include "bench/CommandLine.h"
#include "bench/ResultTable.h"
#include "bench/SimulatedAdapter.h"
#include "bench/Statistics.h"
#include "device/Dovan.h"
#include "platform/Sleep.h"
#include "servo/ProgramableServo.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>

namespace {

// One byte at 9600 baud with a start bit, 8 data bits, parity and 2 stop bits.
constexpr double kByteMs = 12.0 / 9.6;
// Request and reply are each 17 bytes, so a read waits 34 × 1.25 ms = 42.5 ms.
constexpr double kPacketBytes = 17;
// A read waits for its request's echo, which comes back as the request goes out, then the reply.
constexpr double kReadMs = (kPacketBytes + kPacketBytes) * kByteMs;

// The pauses of the commands, as the window runs them.
constexpr std::uint32_t kBeforeFirstPacketMs = 500;
// Write's pause between sending the settings and reading them back; it is counted in Write's
// floor.
constexpr std::uint32_t kWriteToReadBackMs = 500;
// The pause between the two packets of a restore to defaults.
constexpr std::uint32_t kBetweenDefaultPacketsMs = 100;
// The pause after the default packets, before the settings are read again.
constexpr std::uint32_t kDefaultToReadMs = 500;

// A median passes when it is at most 10 % over its floor, so Connect's 42.5 ms floor allows up to
// 46.75 ms.
constexpr double kTargetOverFloor = 0.10;

// One measured exchange: its name in the table, the floor as printed text, the floor in
// milliseconds, and the call that performs it on the servo.
struct Operation {
    std::string name;
    std::string floorFormula;
    double floorMs;
    std::function<void(ProgramableServo&)> run;
};

// Reads the servo's settings block and makes it both the working settings and the recall copy.
void Connect(ProgramableServo& servo) {
    const ServoSettings block = servo.ReadSettings(false).Data();
    servo.settings = block;
    servo.recall = block;
}

// Floor: 500 + 42.5 + 500 + 42.5 = 1085 ms.
void Write(ProgramableServo& servo) {
    platform::Sleep(kBeforeFirstPacketMs);
    servo.WriteSettings();
}

// Ends with a Connect so the record matches the servo again after the defaults; floor: 500 + 100 +
// 500 + 42.5 = 1142.5 ms.
void Default(ProgramableServo& servo) {
    platform::Sleep(kBeforeFirstPacketMs);
    servo.RestoreDefaults();
    platform::Sleep(kDefaultToReadMs);
    Connect(servo);
}

// Sums what sim_write_get returns for each write logged since the last clear, asked with no
// buffer.
std::size_t BytesWritten() {
    std::size_t total = 0;
    for (std::size_t i = 0, count = sim_write_count(); i < count; ++i) {
        total += sim_write_get(i, nullptr, 0, nullptr, nullptr);
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine flags(argc, argv, {"--runs", "--link", "--markdown"});
        const auto runs = flags.Number("--runs", 5);
        // Without --link, the simulated library is used.
        const BenchLink link = BenchLinkNamed(flags.Text("--link", "library"));

        const std::vector<Operation> operations = {
            {"Connect (ReadSettings)", "1.25 x (17 + 17)", kReadMs, Connect},
            {"Write (500 ms, WriteSettings)", "500 + 1.25 x (17 + 17) + 500 + 1.25 x (17 + 17)",
             kBeforeFirstPacketMs + kReadMs + kWriteToReadBackMs + kReadMs, Write},
            {"Default (500 ms, RestoreDefaults, 500 ms, ReadSettings)",
             "500 + 100 + 500 + 1.25 x (17 + 17)",
             kBeforeFirstPacketMs + kBetweenDefaultPacketsMs + kDefaultToReadMs + kReadMs, Default},
        };

        ResultTable table(
            "Protocol time on the simulated servo, line time modelled, " +
                std::string(link == BenchLink::serial ? "over the serial port (pseudo-terminal), "
                                                      : "over the simulated library, ") +
                std::to_string(runs) + " runs each",
            {"Operation", "Bytes written", "Floor (ms)", "Floor formula (ms)", "Median (ms)",
             "Min (ms)", "Max (ms)", "Median over floor", "Within 10 %"});
        // The servo object talks through the adapter opened here over the chosen link.
        OpenSimulatedAdapter(link);
        ProgramableServo servo(theAdapter);
        // The record starts as the servo's block, so that Write's read-back verifies.
        Connect(servo);
        for (const auto& operation : operations) {
            std::cerr << "measuring " << operation.name << " over " << runs << " runs\n";
            std::vector<double> timesMs;
            std::size_t bytes = 0;
            for (long run = 0; run < runs; ++run) {
                // The logs are cleared each run so that BytesWritten counts that run alone; the
                // figure kept is the last run's.
                sim_clear_logs();
                // The clock spans the fixed sleeps too, as the floors include them.
                const auto start = std::chrono::steady_clock::now();
                operation.run(servo);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                timesMs.push_back(took.count());
                bytes = BytesWritten();
            }
            const double median = Median(timesMs);
            // Relative excess: a 44 ms median on the 42.5 ms floor gives 0.035, printed as "3.53
            // %" and passing.
            const double over = median / operation.floorMs - 1.0;
            table.AddRow({operation.name, std::to_string(bytes), Fixed(operation.floorMs, 2),
                          operation.floorFormula, Fixed(median, 2),
                          Fixed(*std::min_element(timesMs.begin(), timesMs.end()), 2),
                          Fixed(*std::max_element(timesMs.begin(), timesMs.end()), 2),
                          Fixed(over * 100, 2) + " %", over <= kTargetOverFloor ? "yes" : "no"});
        }
        CloseSimulatedAdapter();

        table.AddNote("Floor = 1.25 ms x the bytes the tool waits for + the fixed pauses. One byte "
                      "takes 12 bits / 9600 baud = 1.25 ms.");
        table.AddNote("A read waits for 17 + 17 bytes: its request's echo, which comes back as the "
                      "request goes out, then the servo's 17-byte reply.");
        table.AddNote("Packets that no read follows at once (the write packet, both default "
                      "packets) go out during the pause after them (17 x 1.25 = 21.25 ms < 100 ms) "
                      "and add nothing.");
        table.AddNote("Bytes written: all bytes the tool wrote in one run, from the simulated "
                      "adapter's write log.");
        if (link == BenchLink::serial) {
            table.AddNote("Serial port: the tool's own termios link on a pseudo-terminal; the "
                          "servo's side is a thread that sends each echo and reply byte when the "
                          "line would have brought it.");
        }
        // An empty --markdown path prints the table as text only.
        table.Publish(flags.Text("--markdown", ""));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "protocol_time_bench: " << error.what() << '\n';
        return 1;
    }
}

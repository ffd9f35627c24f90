// What a Connect costs when another device is listed before the adapter: the driver library's
// simulated adapter alone, then with a silent device (no echo) and with a talking one (a GPS
// receiver's stream, which never echoes) in front of it. Prints the medians and the cost of the
// device in front.

#include "SimControl.h"
#include "device/AdapterPorts.h"
#include "device/Dovan.h"
#include "servo/ProgramableServo.h"
#include "servo/ServoCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// One Connect after the adapter was opened as at start-up, in milliseconds.
double ConnectMs(int foreign, int talking) {
    sim_reset();
    sim_set_line_time(1);
    sim_set_foreign_devices(foreign, talking);
    UseAdapterPort("");
    Dovan adapter;
    adapter.Initialize();
    adapter.Open();
    ProgramableServo servo(adapter);
    const auto start = std::chrono::steady_clock::now();
    ConnectToServo(servo, true);
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    adapter.Close();
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    struct Row {
        const char* name;
        int foreign;
        int talking;
    };
    const Row rows[] = {{"the adapter alone", 0, 0},
                        {"a silent device in front", 1, 0},
                        {"a talking device in front", 1, 1}};
    double alone = 0;
    std::printf(
        "| Connect over the library, %d runs | median (ms) | max (ms) | the device in front "
        "costs (ms) |\n|---|--:|--:|--:|\n",
        runs);
    for (const Row& row : rows) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            times.push_back(ConnectMs(row.foreign, row.talking));
        }
        const double median = Median(times);
        if (row.foreign == 0) {
            alone = median;
        }
        std::printf("| %s | %.1f | %.1f | %.1f |\n", row.name, median,
                    *std::max_element(times.begin(), times.end()), median - alone);
    }
    return 0;
}

#include "SimulatedAdapter.h"

#include "SimControl.h"
#include "device/Dovan.h"

void OpenSimulatedAdapter() {
    theAdapter.Close();
    sim_reset();
    sim_set_line_time(1);
    theAdapter.Initialize();
    theAdapter.Open();
    sim_clear_logs();
}

std::vector<std::int64_t> WriteTimesNs(std::size_t size) {
    std::vector<std::int64_t> times;
    const std::size_t count = sim_write_count();
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t timeNs = 0;
        int succeeded = 0;
        if (sim_write_get(i, nullptr, 0, &timeNs, &succeeded) == size && succeeded != 0) {
            times.push_back(timeNs);
        }
    }
    return times;
}

#include "SimulatedAdapter.h"

#include "SimControl.h"
#include "device/AdapterPorts.h"
#include "device/Dovan.h"

#include <stdexcept>

BenchLink BenchLinkNamed(const std::string& name) {
    if (name == "library") {
        return BenchLink::library;
    }
    if (name == "serial") {
        return BenchLink::serial;
    }
    throw std::invalid_argument("--link is library or serial, not " + name);
}

const char* NameOf(BenchLink link) {
    return link == BenchLink::library ? "library" : "serial";
}

void OpenSimulatedAdapter(BenchLink link) {
    theAdapter.Close();
    sim_serial_stop();
    sim_reset();
    sim_set_line_time(1);
    std::string port;
    if (link == BenchLink::serial) {
        char name[512] = {};
        if (sim_serial_start(name, sizeof name) != 0) {
            throw std::runtime_error("the system gives no pseudo-terminal");
        }
        port = name;
    }
    UseAdapterPort(port);
    theAdapter.Initialize();
    theAdapter.Open();
    sim_clear_logs();
}

void CloseSimulatedAdapter() {
    theAdapter.Close();
    UseAdapterPort("");
    sim_serial_stop();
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

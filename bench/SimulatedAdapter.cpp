#include "SimulatedAdapter.h"

#include "SimControl.h"
#include "device/AdapterPorts.h"
#include "device/Dovan.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

// The adapter's own write entry, and the successful calls through it: (time, size).
d2xx::FT_Write_t linkWrite = nullptr;
std::mutex callsMutex;
std::vector<std::pair<std::int64_t, std::size_t>> calls;

d2xx::FT_STATUS D2XX_API TimedWrite(d2xx::FT_HANDLE handle, void* buffer, d2xx::DWORD count,
                                    d2xx::DWORD* written) {
    const std::int64_t at = sim_now_ns();
    const d2xx::FT_STATUS status = linkWrite(handle, buffer, count, written);
    if (status == d2xx::FT_OK) {
        const std::lock_guard lock(callsMutex);
        calls.emplace_back(at, count);
    }
    return status;
}

} // namespace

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
    // Every write is timed at its call too; the entry is the link's own, so the call costs the
    // same clock reading on both links.
    if (theAdapter.driver.FT_Write != TimedWrite) {
        linkWrite = theAdapter.driver.FT_Write;
        theAdapter.driver.FT_Write = TimedWrite;
    }
    theAdapter.Open();
    sim_clear_logs();
    const std::lock_guard lock(callsMutex);
    calls.clear();
    calls.reserve(4096);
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

std::vector<std::int64_t> WriteCallTimesNs(std::size_t size) {
    const std::lock_guard lock(callsMutex);
    std::vector<std::int64_t> times;
    for (const auto& [at, count] : calls) {
        if (count == size) {
            times.push_back(at);
        }
    }
    return times;
}

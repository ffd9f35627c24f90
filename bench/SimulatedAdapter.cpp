#include "SimulatedAdapter.h"

#include "SimControl.h"
#include "device/AdapterPorts.h"
#include "device/Dovan.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

// The successful writes: when each was called and when it returned, and its size.
struct Call {
    std::int64_t at;
    std::int64_t returned;
    std::size_t size;
};
std::mutex callsMutex;
std::vector<Call> calls;
// The simulation's clock is the monotonic clock from its reset; asking the simulation for the time
// takes its lock, which its servo thread holds while it works, so the writes are timed on the
// monotonic clock and moved by this offset, taken once at the simulation's reset.
std::int64_t simulationOffsetNs = 0;

std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// In front of the chosen link: notes each write's call on the simulation's clock, and forwards
// every call unchanged.
class TimedLink final : public AdapterLink {
public:
    void Use(AdapterLink& link) noexcept { link_ = &link; }

    std::vector<std::string> ListAdapters() override { return link_->ListAdapters(); }
    bool OpenAdapter(std::size_t index) override { return link_->OpenAdapter(index); }
    const AdapterFailure& OpenFailure() const override { return link_->OpenFailure(); }
    bool SetSpeed(std::uint32_t baud) override { return link_->SetSpeed(baud); }
    bool SetFormat(std::uint8_t dataBits, platform::Parity parity, std::uint8_t stopBits) override {
        return link_->SetFormat(dataBits, parity, stopBits);
    }
    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
        return link_->SetTimeouts(readMs, writeMs);
    }
    bool Read(void* buffer, std::uint32_t count, std::uint32_t& received) override {
        return link_->Read(buffer, count, received);
    }
    bool Write(const void* buffer, std::uint32_t count) override {
        const std::int64_t at = MonotonicNs();
        const bool written = link_->Write(buffer, count);
        const std::int64_t returned = MonotonicNs();
        if (written) {
            const std::lock_guard lock(callsMutex);
            calls.push_back({at - simulationOffsetNs, returned - simulationOffsetNs, count});
        }
        return written;
    }
    bool PurgeReceived() override { return link_->PurgeReceived(); }
    void Close() noexcept override { link_->Close(); }

private:
    AdapterLink* link_ = nullptr;
};

TimedLink timedLink;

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
    // Every write is timed at its call too, in front of either link alike.
    timedLink.Use(theAdapter.Link());
    theAdapter.InterposeLink(timedLink);
    theAdapter.Open();
    sim_clear_logs();
    const std::lock_guard lock(callsMutex);
    simulationOffsetNs = MonotonicNs() - sim_now_ns();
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
    for (const Call& call : calls) {
        if (call.size == size) {
            times.push_back(call.at);
        }
    }
    return times;
}

std::vector<std::int64_t> WriteCallDurationsNs(std::size_t size) {
    const std::lock_guard lock(callsMutex);
    std::vector<std::int64_t> durations;
    for (const Call& call : calls) {
        if (call.size == size) {
            durations.push_back(call.returned - call.at);
        }
    }
    return durations;
}

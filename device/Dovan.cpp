#include "Dovan.h"

#include "device/AdapterPorts.h"
#include "device/SerialPortLink.h"
#include "platform/GlobalOrder.h"

#include <algorithm>
#include <cstring>
#include <new>

// First of the ordered globals: its destructor is registered before theirs and so runs last,
// closing the device after the stream's timer period and the application are gone.
constinit Dovan theAdapter TARNWICK_GLOBAL_ORDER(0);

namespace {

constexpr std::uint32_t kBaudRate = 9600;
constexpr std::uint32_t kTimeoutMs = 1000;
// How long a device may take to begin the echo of what was sent: the first bytes' time on the line
// at 9600 baud, the chip's latency timer (16 ms as it comes) and room for a busy system. A device
// that is not the adapter's line costs no more than this.
constexpr std::uint32_t kEchoWaitMs = 60;

} // namespace

Dovan::~Dovan() {
    link_->Close();
}

void Dovan::Initialize() {
    try {
        // A link chosen before gives way to the one chosen now.
        link_ = &library_;
        serial_.reset();
        if (NamedAdapterPort().empty()) {
            const bool loaded = driver.Load();
            if (loaded && library_.ListsAdapter()) {
                return;
            }
            if (ListAdapterPorts().empty()) {
                if (loaded) {
                    return; // the library alone, with no adapter to list: opening it says so
                }
                if (!platform::SystemDrivesUsbSerialChips()) {
                    throw InitializeError();
                }
                // The system's own driver is there, so what is missing is the adapter: opening
                // its port says so.
            }
        }
        serial_ = std::make_unique<SerialPortLink>();
        link_ = serial_.get();
    } catch (const std::bad_alloc&) {
        throw InitializeError();
    }
}

void Dovan::Open() {
    // Until the line is configured, the adapter counts as failed.
    failed_ = true;
    const std::vector<std::string> listed = link_->ListAdapters();
    std::vector<AdapterFailure> failures;
    for (std::size_t index : PreferredFirst(listed)) {
        if (OpenAt(listed, index, failures)) {
            return;
        }
        // One adapter stays held after a failure, for Close to release; of several, the next
        // one is tried.
        if (listed.size() > 1) {
            link_->Close();
        }
    }
    throw OpenError(std::move(failures));
}

bool Dovan::OpenAt(const std::vector<std::string>& listed, std::size_t index,
                   std::vector<AdapterFailure>& failures) {
    current_ = listed[index];
    if (!link_->OpenAdapter(index)) {
        // One that is no longer listed is no reason worth telling: it is simply not there.
        if (link_->OpenFailure().fault != AdapterFault::notFound) {
            failures.push_back(link_->OpenFailure());
        }
        return false;
    }
    if (!link_->SetSpeed(kBaudRate) || !link_->SetTimeouts(kTimeoutMs, kTimeoutMs) ||
        !link_->SetFormat(8, platform::Parity::even, 2)) {
        failures.push_back({AdapterFault::lineRefused, listed[index], {}});
        return false;
    }
    failed_ = false;
    return true;
}

std::vector<std::size_t> Dovan::PreferredFirst(const std::vector<std::string>& listed) const {
    std::vector<std::size_t> order(listed.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return listed[i] == preferred_; });
    return order;
}

std::vector<std::string> Dovan::ListAdapters() {
    const std::vector<std::string> listed = link_->ListAdapters();
    std::vector<std::string> names;
    for (std::size_t index : PreferredFirst(listed)) {
        names.push_back(listed[index]);
    }
    return names;
}

void Dovan::OpenAdapter(const std::string& name) {
    Close();
    failed_ = true;
    const std::vector<std::string> listed = link_->ListAdapters();
    const auto found = std::find(listed.begin(), listed.end(), name);
    std::vector<AdapterFailure> failures;
    if (found == listed.end()) {
        failures.push_back({AdapterFault::gone, name, {}});
    } else if (OpenAt(listed, static_cast<std::size_t>(found - listed.begin()), failures)) {
        return;
    }
    throw OpenError(std::move(failures));
}

Dovan::Echo Dovan::ReadEcho(const void* sent, std::uint32_t count) {
    std::vector<std::uint8_t> echo(count);
    std::uint32_t got = 0;
    const bool waited = link_->SetTimeouts(kEchoWaitMs, kTimeoutMs);
    const bool read = waited && link_->Read(echo.data(), count, got);
    if (!link_->SetTimeouts(kTimeoutMs, kTimeoutMs) || !read) {
        failed_ = true;
        throw ReadError();
    }
    if (got == 0) {
        return Echo::none;
    }
    // Whatever came must be the beginning of the echo, or it is another device's talk.
    if (std::memcmp(echo.data(), sent, got) != 0) {
        return Echo::differs;
    }
    if (got < count) {
        std::uint32_t more = 0;
        if (!link_->Read(echo.data() + got, count - got, more)) {
            failed_ = true;
            throw ReadError();
        }
        got += more;
    }
    return got == count && std::memcmp(echo.data(), sent, count) == 0 ? Echo::same : Echo::differs;
}

void Dovan::Close() {
    link_->Close();
}

void Dovan::Read(void* buffer, std::uint32_t count) {
    // A read that its time-out ends early still succeeds; the caller judges the content.
    std::uint32_t received = 0;
    if (!link_->Read(buffer, count, received)) {
        failed_ = true;
        throw ReadError();
    }
}

void Dovan::Write(const void* buffer, std::uint32_t count) {
    if (!link_->Write(buffer, count)) {
        failed_ = true;
        throw WriteError();
    }
}

void Dovan::PurgeReceiveBuffer() {
    if (!link_->PurgeReceived()) {
        failed_ = true;
        throw ConnectionError();
    }
}

void Dovan::ReopenAfterFailure() {
    if (!failed_) {
        return;
    }
    // Of several adapters it is the same one again, not whichever opens first.
    if (!current_.empty() && link_->ListAdapters().size() > 1) {
        OpenAdapter(current_);
        return;
    }
    Close();
    Open();
}

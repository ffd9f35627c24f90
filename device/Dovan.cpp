#include "Dovan.h"

#include "device/AdapterPorts.h"
#include "device/SerialPortLink.h"
#include "platform/GlobalOrder.h"

#include <new>

// First of the ordered globals: its destructor is registered before theirs and so runs last,
// closing the device after the stream's timer period and the application are gone.
constinit Dovan theAdapter TARNWICK_GLOBAL_ORDER(0);

namespace {

constexpr std::uint32_t kBaudRate = 9600;
constexpr std::uint32_t kTimeoutMs = 1000;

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
    // A failure after the adapter was opened keeps it held, so that Close releases it.
    if (!link_->OpenFirstAdapter() || !link_->SetSpeed(kBaudRate) ||
        !link_->SetTimeouts(kTimeoutMs, kTimeoutMs) ||
        !link_->SetFormat(8, platform::Parity::even, 2)) {
        throw OpenError();
    }
    failed_ = false;
}

void Dovan::Close() {
    link_->Close();
}

void Dovan::Read(void* buffer, std::uint32_t count) {
    // A read that its time-out ends early still succeeds; the caller judges the content.
    if (!link_->Read(buffer, count)) {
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
    Close();
    Open();
}

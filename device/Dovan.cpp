#include "Dovan.h"

#include "device/AdapterLink.h"
#include "platform/GlobalOrder.h"

using namespace d2xx;

// First of the ordered globals: its destructor is registered before theirs and so runs last,
// closing the device after the stream's timer period and the application are gone.
constinit Dovan theAdapter TARNWICK_GLOBAL_ORDER(0);

namespace {

constexpr ULONG kBaudRate = 9600;
constexpr ULONG kTimeoutMs = 1000;

} // namespace

Dovan::~Dovan() {
    driver.CloseDevice();
}

void Dovan::Initialize() {
    if (!BindAdapterLink(driver)) {
        throw InitializeError();
    }
}

void Dovan::Open() {
    auto& d = driver;
    // Until the line is configured, the adapter counts as failed.
    failed_ = true;
    // Only whether a first device exists matters; its description is not looked at.
    char description[64] = {};
    if (d.FT_ListDevices == nullptr ||
        d.FT_ListDevices(nullptr, description, FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION) !=
            FT_OK) {
        throw OpenError();
    }
    if (d.FT_Open == nullptr || d.FT_Open(0, &d.handle) != FT_OK) {
        throw OpenError();
    }
    // A failure from here on keeps the handle, so that Close releases it.
    if (d.FT_SetBaudRate == nullptr || d.FT_SetBaudRate(d.handle, kBaudRate) != FT_OK) {
        throw OpenError();
    }
    if (d.FT_SetTimeouts == nullptr ||
        d.FT_SetTimeouts(d.handle, kTimeoutMs, kTimeoutMs) != FT_OK) {
        throw OpenError();
    }
    if (d.FT_SetDataCharacteristics == nullptr ||
        d.FT_SetDataCharacteristics(d.handle, FT_BITS_8, FT_STOP_BITS_2, FT_PARITY_EVEN) != FT_OK) {
        throw OpenError();
    }
    failed_ = false;
}

void Dovan::Close() {
    driver.CloseDevice();
}

void Dovan::Read(void* buffer, std::uint32_t count) {
    DWORD received = 0;
    // A read that its time-out ends early still succeeds; the caller judges the content.
    if (driver.FT_Read == nullptr ||
        driver.FT_Read(driver.handle, buffer, count, &received) != FT_OK) {
        failed_ = true;
        throw ReadError();
    }
}

void Dovan::Write(const void* buffer, std::uint32_t count) {
    DWORD written = 0;
    // The driver's interface takes a non-const buffer but only reads it.
    if (driver.FT_Write == nullptr ||
        driver.FT_Write(driver.handle, const_cast<void*>(buffer), count, &written) != FT_OK) {
        failed_ = true;
        throw WriteError();
    }
}

void Dovan::PurgeReceiveBuffer() {
    if (driver.FT_Purge == nullptr || driver.FT_Purge(driver.handle, FT_PURGE_RX) != FT_OK) {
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

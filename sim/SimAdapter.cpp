/*
 * Simulates a serial adapter reached through driver-style entry points, and the same servo line
 * reached through a serial port. Each adapter write goes through TakeWrite, which logs it, tracks
 * whether a configuration exchange is under way, and queues its echo and any servo reply in rx_
 * with a due time for each byte, so bytes arrive as they would on a real line at the current
 * settings. Read, QueueStatus, TakeDue and NextDue take from rx_ only bytes that are already due.
 * Callers hold the mutex from Lock() around every member call; Read and ForeignRead adopt that
 * lock so they can sleep on arrived_ without it, and Schedule and Unplug wake them.
 */
#include "SimAdapter.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// Any address will do as long as it is not null and stays the same.
int handleTarget;
// Only the address matters: handles are compared with it and never dereferenced.
void* const kHandle = &handleTarget;
// The handle of a device listed before the adapter that is not the adapter.
int foreignTarget;
// A second distinct address, so the foreign device's handle never compares equal to the adapter's.
void* const kForeignHandle = &foreignTarget;
constexpr const char* kForeignDescription = "GPS Receiver";
// What a talking foreign device sends on its own, over and over.
constexpr const char kTalk[] =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// Bits of ListDevices' flags; the count-only bit is tested first, so a call with both bits only
// reports the count.
constexpr std::uint32_t kListByIndex = 0x40000000;
constexpr std::uint32_t kListNumberOnly = 0x80000000;
// Purge mask bits: only the receive bit has an effect, and the transmit bit is merely accepted.
constexpr std::uint32_t kPurgeRx = 1;
constexpr std::uint32_t kPurgeTx = 2;
constexpr const char* kDescription = "Dovan USB Interface";
constexpr const char* kSerial = "DV000001";
// Tested in ListDevices' flags, where it selects serial numbers instead of descriptions.
constexpr std::uint32_t kOpenBySerialNumber = 1;

// The tool's read time-out on the serial line.
constexpr int kToolReadTimeoutMs = 1000;

// The servo answers after it has taken the whole request.
constexpr auto kServoTurnaround = std::chrono::microseconds(500);
// Once the call log reaches this size, LogCall drops the oldest half, so indices into it shift.
constexpr std::size_t kCallLogLimit = 200000;

// The servo's own line: 9600 baud, 8 data bits, even parity, 2 stop bits.
constexpr std::uint32_t kServoBaud = 9600;
// LineMatchesServo needs all four to match; parity 2 is the driver's code for even.
constexpr std::uint8_t kServoBits = 8, kServoStopBits = 2, kServoParity = 2;

} // namespace

SimAdapter& SimAdapter::Instance() {
    // Never destroyed: the program's globals still call the driver while the process exits (the
    // adapter closes its device once more), which a real driver library, having no destructors,
    // allows.
    static SimAdapter* const instance = new SimAdapter;
    return *instance;
}

SimAdapter::SimAdapter() {
    Reset();
}

// Restores everything a test can change: a new servo, no faults, empty logs, a closed device and
// power-on settings. epoch_ and lineFreeAt_ restart at now, so every time reported since the epoch
// counts from this reset.
void SimAdapter::Reset() {
    servo_ = SimServo();
    faults_.clear();
    rx_.clear();
    writes.clear();
    calls.clear();
    epoch_ = Clock::now();
    lineFreeAt_ = epoch_;
    devicePresent_ = true;
    foreignDevices_ = 0;
    foreignTalks_ = false;
    foreignOpen_ = false;
    unplugged_ = false;
    deadHandle_ = false;
    unplugAtWrite_ = 0;
    EndExchange();
    collisions_ = 0;
    open_ = false;
    lineTime_ = true;
    readTimeoutCapMs_ = 0;
    PowerOnLine();
}

// Runs on Reset and on every Open, so settings from before a reopen never survive it; a read
// time-out of 0 makes Read return at once with whatever is due.
void SimAdapter::PowerOnLine() {
    line_ = Line{};
    readTimeoutMs_ = 0;
}

// Counts `after` down first, so the first afterCalls calls pass; then each call fails while
// `times` is positive, decrementing it, and a negative `times` fails forever. Example: Fail(entry,
// 2, 1) lets calls one and two pass, fails the third and passes every later one.
bool SimAdapter::Faulted(const std::string& entry) {
    auto it = faults_.find(entry);
    if (it == faults_.end()) {
        return false;
    }
    Fault& fault = it->second;
    if (fault.after > 0) {
        --fault.after;
        return false;
    }
    if (fault.times == 0) {
        return false;
    }
    if (fault.times > 0) {
        --fault.times;
    }
    return true;
}

// Replaces any earlier fault for the same entry, counters included.
void SimAdapter::Fail(const std::string& entry, int afterCalls, int times) {
    faults_[entry] = Fault{afterCalls, times};
}

void SimAdapter::ClearFaults() {
    faults_.clear();
}

// Example: at 200000 entries the next call erases the first 100000 and then appends, leaving
// 100001.
void SimAdapter::LogCall(std::string text) {
    if (calls.size() >= kCallLogLimit) {
        calls.erase(calls.begin(), calls.begin() + kCallLogLimit / 2);
    }
    calls.push_back(std::move(text));
}

bool SimAdapter::Valid(void* handle) const {
    return open_ && handle == kHandle && !deadHandle_;
}

// The handle dies only if it was open; queued echoes and replies are lost, and waking arrived_
// lets a Read sleeping on the handle see deadHandle_ and return.
void SimAdapter::Unplug() {
    unplugged_ = true;
    deadHandle_ = open_;
    rx_.clear();
    arrived_.notify_all();
}

// readsOverBy_ at max means no deadline for a serial read request is pending.
void SimAdapter::EndExchange() {
    exchangeOpen_ = false;
    readsToClose_ = 0;
    readsOverBy_ = Clock::time_point::max();
}

// Only two frame sizes matter: a 25-byte frame counts as a collision while an exchange is open,
// and a 17-byte frame starting with kHeaderOnWire ends any exchange and, if written, may open a
// new one. Frames of other sizes change nothing.
void SimAdapter::TrackExchange(const std::vector<std::uint8_t>& wire, bool written,
                               Clock::time_point at) {
    constexpr std::uint8_t kHeaderOnWire = 0x9F;
    if (wire.size() == 25) {
        // The serial line shows no reads, so a read request's exchange closes here once the
        // deadline set in TakeWrite has passed by this frame's time.
        if (readsToClose_ > 0 && at >= readsOverBy_) {
            EndExchange();
        }
        if (exchangeOpen_) {
            ++collisions_;
        }
        return;
    }
    if (wire.size() != 17 || wire[0] != kHeaderOnWire) {
        return;
    }
    // A failed header frame still ends the exchange before it, but opens none.
    EndExchange();
    if (!written) {
        return;
    }
    // The command travels bit-reversed in byte 15.
    std::uint8_t command = 0;
    // Bit i of byte 15 becomes bit 7-i; for example 0xA0 (bits 7 and 5 set) becomes 0x05.
    for (int bit = 0; bit < 8; ++bit) {
        command = static_cast<std::uint8_t>(command | ((wire[15] >> bit & 1) << (7 - bit)));
    }
    switch (command) {
    case 0x05:
    case 0x07:
        // These two codes open an exchange that closes after two reads, or on the serial line at
        // readsOverBy_.
        exchangeOpen_ = true;
        readsToClose_ = 2;
        break;
    case 0x0D:
    case 0x5D:
    case 0x00:
        // These open an exchange that only the next header frame, a close or an open ends.
        exchangeOpen_ = true;
        break;
    default:
        break;
    }
}

bool SimAdapter::LineMatchesServo(const Line& line) const {
    return line.baud == kServoBaud && line.wordLength == kServoBits &&
           line.stopBits == kServoStopBits && line.parity == kServoParity;
}

// Time for one character frame. Example: the servo's 8E2 at 9600 baud is 1+8+1+2 = 12 bits,
// 12e9/9600 = 1,250,000 ns; power-on 8N1 is 10 bits, about 1.04 ms. With line time off or a baud
// of 0, every byte is due at once.
Clock::duration SimAdapter::ByteTime(const Line& line) const {
    if (!lineTime_ || line.baud == 0) {
        return Clock::duration::zero();
    }
    // Start bit, data bits, parity bit if any, stop bits.
    const unsigned bits =
        1u + line.wordLength + (line.parity != 0 ? 1u : 0u) + (line.stopBits == 2 ? 2u : 1u);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
        static_cast<std::int64_t>(bits) * 1'000'000'000 / static_cast<std::int64_t>(line.baud)));
}

// Bytes go out back to back after whatever is already on the line: each is due one byte time after
// the previous, counting from start or lineFreeAt_, whichever is later. Example: three bytes of
// 1.25 ms on an idle line at t are due at t+1.25, t+2.5 and t+3.75 ms, which becomes lineFreeAt_.
void SimAdapter::Schedule(const std::vector<std::uint8_t>& bytes, Clock::time_point start,
                          const Line& line) {
    const auto byteTime = ByteTime(line);
    auto at = std::max(start, lineFreeAt_);
    for (std::uint8_t value : bytes) {
        at += byteTime;
        rx_.push_back({value, at});
    }
    lineFreeAt_ = at;
    arrived_.notify_all();
}

// arg1 is either a pointer that receives the count or, when listing by index, the index itself
// cast to a pointer.
std::uint32_t SimAdapter::ListDevices(void* arg1, void* arg2, std::uint32_t flags) {
    const std::uint32_t count = (devicePresent_ && !unplugged_ ? 1 : 0) + foreignDevices_;
    if ((flags & kListNumberOnly) != 0) {
        if (arg1 == nullptr) {
            return kInvalidParameter;
        }
        *static_cast<std::uint32_t*>(arg1) = count;
        return kOk;
    }
    if ((flags & kListByIndex) != 0) {
        const auto index = reinterpret_cast<std::uintptr_t>(arg1);
        if (index >= count) {
            return kDeviceNotFound;
        }
        if (arg2 != nullptr) {
            // Foreign devices come first in the list, so the adapter sits at index
            // foreignDevices_.
            const bool foreign = index < foreignDevices_;
            const bool serialNumber = (flags & kOpenBySerialNumber) != 0;
            std::strcpy(static_cast<char*>(arg2), serialNumber ? (foreign ? "GPS00001" : kSerial)
                                                  : foreign    ? kForeignDescription
                                                               : kDescription);
        }
        return kOk;
    }
    return kInvalidParameter;
}

// Numbers below foreignDevices_ open the single foreign handle, once at a time; the adapter opens
// only at number foreignDevices_ while present and plugged in. A handle left dead by Unplug counts
// as not open, so after Replug the device opens again without a Close.
std::uint32_t SimAdapter::Open(int deviceNumber, void** handle) {
    if (handle == nullptr) {
        return kInvalidParameter;
    }
    if (deviceNumber >= 0 && static_cast<std::uint32_t>(deviceNumber) < foreignDevices_) {
        if (foreignOpen_) {
            return kDeviceNotOpened;
        }
        foreignOpen_ = true;
        *handle = kForeignHandle;
        return kOk;
    }
    if (!devicePresent_ || unplugged_ || deviceNumber != static_cast<int>(foreignDevices_)) {
        return kDeviceNotFound;
    }
    if (open_ && !deadHandle_) {
        return kDeviceNotOpened;
    }
    open_ = true;
    deadHandle_ = false;
    // Opening ends any exchange and drops everything still queued, so nothing from before the open
    // reaches the new handle.
    EndExchange();
    // A freshly opened chip runs at its power-on defaults.
    PowerOnLine();
    rx_.clear();
    *handle = kHandle;
    return kOk;
}

// Also closes a dead handle, clearing deadHandle_; any other handle, or a second close, gives
// kInvalidHandle.
std::uint32_t SimAdapter::Close(void* handle) {
    if (handle == kForeignHandle && foreignOpen_) {
        foreignOpen_ = false;
        return kOk;
    }
    if (!open_ || handle != kHandle) {
        return kInvalidHandle;
    }
    open_ = false;
    deadHandle_ = false;
    EndExchange();
    rx_.clear();
    return kOk;
}

bool SimAdapter::IsForeign(void* handle) const {
    return handle == kForeignHandle && foreignOpen_;
}

// A talking device fills the whole buffer at once from kTalk in a loop, resuming where the last
// read stopped because talked_ persists; a silent one returns no bytes but still waits out its own
// time-out, capped like Read's. Both report kOk.
std::uint32_t SimAdapter::ForeignRead(void* buffer, std::uint32_t count, std::uint32_t* received) {
    std::uint32_t got = 0;
    if (foreignTalks_) {
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (; got < count; ++got) {
            out[got] = static_cast<std::uint8_t>(kTalk[talked_++ % (sizeof kTalk - 1)]);
        }
    } else {
        // Nothing ever comes: the read waits out its time-out.
        std::uint32_t waitMs = foreignReadTimeoutMs_;
        if (readTimeoutCapMs_ != 0) {
            waitMs = std::min(waitMs, readTimeoutCapMs_);
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
        // Precondition: the caller holds Lock(). The wait releases it while sleeping, and
        // release() hands it back still locked.
        std::unique_lock lock(mutex_, std::adopt_lock);
        // Loops to the deadline itself, since a notify from an adapter write would otherwise end
        // the wait early.
        while (Clock::now() < deadline) {
            arrived_.wait_until(lock, deadline);
        }
        lock.release();
    }
    if (received != nullptr) {
        *received = got;
    }
    return kOk;
}

// The foreign handle always passes; the adapter's handle after an unplug gives kIoError instead of
// kInvalidHandle.
std::uint32_t SimAdapter::Check(void* handle) {
    if (IsForeign(handle)) {
        return kOk;
    }
    if (deadHandle_ && open_ && handle == kHandle) {
        return kIoError;
    }
    return Valid(handle) ? kOk : kInvalidHandle;
}

std::uint32_t SimAdapter::SetBaudRate(void* handle, std::uint32_t baud) {
    // On the foreign handle Check gives kOk, which is returned without changing line_.
    if (const auto status = Check(handle); status != kOk || IsForeign(handle)) {
        return status;
    }
    line_.baud = baud;
    return kOk;
}

// Only the read time-out is kept, separately for the foreign device; the write time-out is
// ignored.
std::uint32_t SimAdapter::SetTimeouts(void* handle, std::uint32_t readMs, std::uint32_t) {
    if (IsForeign(handle)) {
        foreignReadTimeoutMs_ = readMs;
        return kOk;
    }
    if (const auto status = Check(handle); status != kOk) {
        return status;
    }
    readTimeoutMs_ = readMs;
    return kOk;
}

std::uint32_t SimAdapter::SetDataCharacteristics(void* handle, std::uint8_t bits, std::uint8_t stop,
                                                 std::uint8_t parity) {
    if (const auto status = Check(handle); status != kOk || IsForeign(handle)) {
        return status;
    }
    // Stop code 0 means one stop bit and 2 means two; only 7 or 8 data bits and parity codes 0 to
    // 4 pass, and a rejected call leaves line_ unchanged.
    if ((bits != 7 && bits != 8) || (stop != 0 && stop != 2) || parity > 4) {
        return kInvalidParameter;
    }
    line_.wordLength = bits;
    line_.stopBits = stop == 2 ? 2 : 1;
    line_.parity = parity;
    return kOk;
}

// A write that fails Check or an injected fault is still logged, as not succeeded; a scheduled
// unplug takes effect only after a successful write, once written is set.
std::uint32_t SimAdapter::Write(void* handle, const void* buffer, std::uint32_t count,
                                std::uint32_t* written) {
    if (IsForeign(handle)) {
        // Another device: nothing of it reaches the servo's line.
        if (written != nullptr) {
            *written = count;
        }
        return kOk;
    }
    const auto now = Clock::now();
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // A null buffer is logged as an empty write.
    std::vector<std::uint8_t> data(bytes, bytes + (bytes != nullptr ? count : 0));
    std::uint32_t status = Check(handle);
    if (status == kOk && Faulted("FT_Write")) {
        status = kIoError;
    }
    const bool unplug = TakeWrite(data, now, line_, status == kOk, false);
    if (status != kOk) {
        return status;
    }
    if (written != nullptr) {
        *written = count;
    }
    if (unplug) {
        Unplug();
    }
    return kOk;
}

// readRequest is read after TrackExchange, so it is true when this write opened a read request or
// one is still waiting for its reads. The reply is scheduled after the echo plus the turnaround.
// Returns true only on the successful write that takes unplugAtWrite_ from 1 to 0: with
// UnplugAtWrite(2) the second successful write fires it, and failed writes do not count.
bool SimAdapter::TakeWrite(const std::vector<std::uint8_t>& data, Clock::time_point at,
                           const Line& line, bool succeeded, bool serial) {
    writes.push_back({data, at, succeeded});
    TrackExchange(data, succeeded, at);
    if (!succeeded) {
        return false;
    }
    const bool readRequest = readsToClose_ > 0;
    Schedule(data, at, line);
    bool replied = false;
    // A servo on a line of other settings sees only noise.
    if (LineMatchesServo(line)) {
        if (auto reply = servo_.Receive(data.data(), data.size())) {
            Schedule(*reply, lineFreeAt_ + (lineTime_ ? kServoTurnaround : Clock::duration{}),
                     line);
            replied = true;
        }
    }
    // With no reads to see, the exchange ends at the reply's last byte, or after the tool's read
    // time-out when no reply comes.
    if (serial && readRequest) {
        readsOverBy_ = std::min(replied ? lineFreeAt_ : Clock::time_point::max(),
                                at + std::chrono::milliseconds(kToolReadTimeoutMs));
    }
    return unplugAtWrite_ > 0 && --unplugAtWrite_ == 0;
}

// A serial write always counts as succeeded; the result tells the caller to drop its terminal as
// well.
bool SimAdapter::LineWrite(const std::vector<std::uint8_t>& bytes, Clock::time_point at,
                           const Line& line) {
    const bool unplug = TakeWrite(bytes, at, line, true, true);
    if (unplug) {
        Unplug();
    }
    return unplug;
}

// rx_ is in due order, because Schedule appends times that never go back, so stopping at the first
// byte not yet due is enough.
std::vector<std::uint8_t> SimAdapter::TakeDue(Clock::time_point now) {
    std::vector<std::uint8_t> due;
    while (!rx_.empty() && rx_.front().at <= now) {
        due.push_back(rx_.front().value);
        rx_.pop_front();
    }
    return due;
}

std::optional<Clock::time_point> SimAdapter::NextDue() const {
    if (rx_.empty()) {
        return std::nullopt;
    }
    return rx_.front().at;
}

void SimAdapter::PurgeReceived() {
    rx_.clear();
}

// Waits until count bytes are due, the time-out passes or the handle dies, then takes only due
// bytes, up to count. A time-out is no error: kOk comes back with fewer bytes. Each read, even an
// empty one, counts towards closing a read request's exchange.
std::uint32_t SimAdapter::Read(void* handle, void* buffer, std::uint32_t count,
                               std::uint32_t* received) {
    if (IsForeign(handle)) {
        return ForeignRead(buffer, count, received);
    }
    std::uint32_t status = Check(handle);
    if (status == kOk && Faulted("FT_Read")) {
        status = kIoError;
    }
    if (status != kOk) {
        return status;
    }
    std::uint32_t waitMs = readTimeoutMs_;
    if (readTimeoutCapMs_ != 0) {
        waitMs = std::min(waitMs, readTimeoutCapMs_);
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    // As in ForeignRead, the caller's lock is adopted for the wait and is still held after
    // release().
    std::unique_lock lock(mutex_, std::adopt_lock);
    for (;;) {
        const auto now = Clock::now();
        const auto ready = static_cast<std::size_t>(
            std::count_if(rx_.begin(), rx_.end(), [&](const RxByte& b) { return b.at <= now; }));
        if (ready >= count || now >= deadline || deadHandle_) {
            break;
        }
        // Wake when the byte that completes the read is due, or something new is written.
        auto wakeAt = deadline;
        // rx_[count - 1] is the byte that would make count bytes due; until it is queued, only a
        // write's notify or the deadline wakes the loop.
        if (rx_.size() >= count) {
            wakeAt = std::min(wakeAt, rx_[count - 1].at);
        }
        arrived_.wait_until(lock, wakeAt);
    }
    lock.release();
    const auto now = Clock::now();
    std::uint32_t got = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (got < count && !rx_.empty() && rx_.front().at <= now) {
        out[got++] = rx_.front().value;
        rx_.pop_front();
    }
    if (received != nullptr) {
        *received = got;
    }
    if (readsToClose_ > 0 && --readsToClose_ == 0) {
        EndExchange();
    }
    return kOk;
}

// Only the receive queue is cleared; the transmit bit is accepted, and any bit outside the two
// gives kInvalidParameter.
std::uint32_t SimAdapter::Purge(void* handle, std::uint32_t mask) {
    if (const auto status = Check(handle); status != kOk || IsForeign(handle)) {
        return status;
    }
    if ((mask & ~(kPurgeRx | kPurgeTx)) != 0) {
        return kInvalidParameter;
    }
    if ((mask & kPurgeRx) != 0) {
        rx_.clear();
    }
    return kOk;
}

// Counts only bytes already due; inRx is written without a null check.
std::uint32_t SimAdapter::QueueStatus(void* handle, std::uint32_t* inRx) {
    if (const auto status = Check(handle); status != kOk) {
        return status;
    }
    const auto now = Clock::now();
    *inRx = static_cast<std::uint32_t>(
        std::count_if(rx_.begin(), rx_.end(), [&](const RxByte& b) { return b.at <= now; }));
    return kOk;
}

} // namespace sim

/*
 * C entry points through which tests drive and inspect the simulated adapter, its servo and the
 * serial-port servo. Each entry holds the adapter's lock for its whole body through Locked;
 * entries that report what the program wrote or what the servo holds use Settled, which first
 * waits for the serial line's thread to take all bytes still in the terminal, so both paths show
 * the same state. Reset, unplug and replug change the adapter under its lock, then the serial
 * servo after the lock is released.
 */
#include "SimControl.h"

#include "SerialServo.h"
#include "SimAdapter.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

using sim::SerialServo;
using sim::SimAdapter;

namespace {

// Points the caller's pointer at the single adapter and returns its lock already held, released
// when the caller's scope ends.
std::unique_lock<std::mutex> Locked(SimAdapter*& adapter) {
    adapter = &SimAdapter::Instance();
    return std::unique_lock(adapter->Lock());
}

// The same, once the serial line's servo has taken what the tool wrote: what it logs and what the
// servo holds then show every write that the tool made before, as they do for the driver.
std::unique_lock<std::mutex> Settled(SimAdapter*& adapter) {
    // Settle runs before the lock is taken: the serial line's thread takes that lock to hand over
    // what it read, so waiting while holding it could not finish.
    SerialServo::Instance().Settle();
    return Locked(adapter);
}

} // namespace

extern "C" {

// Also brings back the serial terminal if it was unplugged, so each test starts with the port
// reachable.
void sim_reset(void) {
    {
        SimAdapter* a;
        auto lock = Locked(a);
        a->Reset();
    }
    // Outside the adapter's lock: the serial line's thread takes it.
    SerialServo::Instance().Replug();
}

void sim_set_device_present(int present) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->SetDevicePresent(present != 0);
}

void sim_set_foreign_devices(int count, int talking) {
    SimAdapter* a;
    auto lock = Locked(a);
    // A negative count lists no foreign devices.
    a->SetForeignDevices(static_cast<std::uint32_t>(std::max(count, 0)), talking != 0);
}

// The adapter's handle dies first, then the serial terminal hangs up; both are done on return.
void sim_unplug(void) {
    {
        SimAdapter* a;
        auto lock = Locked(a);
        a->Unplug();
    }
    SerialServo::Instance().Unplug();
}

void sim_replug(void) {
    {
        SimAdapter* a;
        auto lock = Locked(a);
        a->Replug();
    }
    SerialServo::Instance().Replug();
}

// Settled, so writes still in the terminal are taken before the count starts and n counts only
// later writes.
void sim_unplug_at_write(int n) {
    SimAdapter* a;
    auto lock = Settled(a);
    a->UnplugAtWrite(n);
}

// The name is copied only when it fits with its terminator; otherwise port is left untouched, yet
// 0 is still returned.
int sim_serial_start(char* port, size_t capacity) {
    auto& servo = SerialServo::Instance();
    if (!servo.Start()) {
        return -1;
    }
    const std::string name = servo.PortName();
    if (port != nullptr && capacity > name.size()) {
        std::memcpy(port, name.c_str(), name.size() + 1);
    }
    return 0;
}

void sim_serial_stop(void) {
    SerialServo::Instance().Stop();
}

// Returns the name's length even when nothing is copied, so a result at or above capacity means
// the buffer was too small; an unplugged terminal gives 0.
size_t sim_serial_terminal(char* buffer, size_t capacity) {
    const std::string name = SerialServo::Instance().TerminalName();
    if (buffer != nullptr && capacity > name.size()) {
        std::memcpy(buffer, name.c_str(), name.size() + 1);
    }
    return name.size();
}

// -1 when the serial servo gives no line settings; any pointer may be null to skip that value.
int sim_serial_line(uint32_t* baud, int* data_bits, int* stop_bits) {
    sim::Line line;
    if (!SerialServo::Instance().LineSettings(line)) {
        return -1;
    }
    if (baud != nullptr) {
        *baud = line.baud;
    }
    if (data_bits != nullptr) {
        *data_bits = line.wordLength;
    }
    if (stop_bits != nullptr) {
        *stop_bits = line.stopBits;
    }
    return 0;
}

// Settled, so frames still in the terminal are counted as collisions too.
int sim_collisions(void) {
    SimAdapter* a;
    auto lock = Settled(a);
    return a->Collisions();
}

void sim_fail(const char* entry, int after_calls, int times) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->Fail(entry, after_calls, times);
}

void sim_clear_faults(void) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->ClearFaults();
}

void sim_set_servo_id(uint8_t id_byte, uint16_t id_word) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->Servo().SetId(id_byte, id_word);
}

void sim_set_servo_silent(int requests) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->Servo().SetSilentRequests(requests);
}

void sim_set_corrupt_replies(int mode) {
    SimAdapter* a;
    auto lock = Locked(a);
    using Corruption = sim::SimServo::Corruption;
    // Mode indexes this table, 0 to 5; any other value turns corruption off.
    static constexpr Corruption kModes[] = {Corruption::none,    Corruption::checksum,
                                            Corruption::header,  Corruption::half,
                                            Corruption::garbage, Corruption::more};
    a->Servo().SetCorruption(mode >= 0 && mode < 6 ? kModes[mode] : Corruption::none);
}

void sim_set_answer_any_id_word(int on) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->Servo().SetAnswersAnyIdWord(on != 0);
}

// block must hold 15 bytes; Settled, so the stored block reflects writes still in the terminal.
void sim_get_servo_block(uint8_t block[15]) {
    SimAdapter* a;
    auto lock = Settled(a);
    std::copy(a->Servo().Stored().begin(), a->Servo().Stored().end(), block);
}

void sim_set_servo_block(const uint8_t block[15]) {
    SimAdapter* a;
    auto lock = Locked(a);
    sim::Block stored;
    std::copy(block, block + 15, stored.begin());
    a->Servo().SetStored(stored);
}

void sim_get_servo_live_block(uint8_t block[15]) {
    SimAdapter* a;
    auto lock = Settled(a);
    std::copy(a->Servo().Live().begin(), a->Servo().Live().end(), block);
}

int sim_servo_position(void) {
    SimAdapter* a;
    auto lock = Settled(a);
    return a->Servo().Position();
}

int sim_servo_read_requests(void) {
    SimAdapter* a;
    auto lock = Settled(a);
    return a->Servo().ReadRequests();
}

// Off, every byte and reply is due at once: ByteTime gives zero and TakeWrite drops the
// turnaround.
void sim_set_line_time(int on) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->SetLineTime(on != 0);
}

// 0 removes the cap, leaving the program's own read time-outs.
void sim_set_read_timeout_cap_ms(uint32_t ms) {
    SimAdapter* a;
    auto lock = Locked(a);
    a->SetReadTimeoutCap(ms);
}

// Nanoseconds since the last Reset, on the same base as the times from sim_write_get.
int64_t sim_now_ns(void) {
    SimAdapter* a;
    auto lock = Locked(a);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sim::Clock::now() - a->Epoch())
        .count();
}

size_t sim_write_count(void) {
    SimAdapter* a;
    auto lock = Settled(a);
    return a->writes.size();
}

// Returns the record's full length even when only capacity bytes are copied, and 0 for an index
// past the end, leaving the outputs untouched; an empty write also gives 0, so sim_write_count
// tells the two apart.
size_t sim_write_get(size_t index, uint8_t* buffer, size_t capacity, int64_t* time_ns,
                     int* succeeded) {
    SimAdapter* a;
    auto lock = Settled(a);
    if (index >= a->writes.size()) {
        return 0;
    }
    const auto& record = a->writes[index];
    if (buffer != nullptr) {
        std::copy_n(record.bytes.begin(), std::min(capacity, record.bytes.size()), buffer);
    }
    if (time_ns != nullptr) {
        *time_ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(record.time - a->Epoch()).count();
    }
    if (succeeded != nullptr) {
        *succeeded = record.succeeded ? 1 : 0;
    }
    return record.bytes.size();
}

size_t sim_call_count(void) {
    SimAdapter* a;
    auto lock = Locked(a);
    return a->calls.size();
}

// Copies at most capacity-1 characters and always terminates them; returns the entry's full
// length, or 0 for a bad index, null buffer or zero capacity.
size_t sim_call_get(size_t index, char* buffer, size_t capacity) {
    SimAdapter* a;
    auto lock = Locked(a);
    if (index >= a->calls.size() || buffer == nullptr || capacity == 0) {
        return 0;
    }
    const auto& text = a->calls[index];
    const size_t n = std::min(capacity - 1, text.size());
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return text.size();
}

// Settled, so bytes still in the terminal are logged before the clear and not after it.
void sim_clear_logs(void) {
    SimAdapter* a;
    auto lock = Settled(a);
    a->writes.clear();
    a->calls.clear();
}

// 1 when either path is open: the adapter's handle, or the program holding the serial terminal,
// which is asked after the lock is released.
int sim_is_open(void) {
    bool open = false;
    {
        SimAdapter* a;
        auto lock = Locked(a);
        open = a->IsOpen();
    }
    return open || SerialServo::Instance().ProgramAttached() ? 1 : 0;
}

} // extern "C"

#pragma once

#include "SimServo.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using Clock = std::chrono::steady_clock;

// Driver status codes.
enum Status : std::uint32_t {
    kOk = 0,
    kInvalidHandle = 1,
    kDeviceNotFound = 2,
    kDeviceNotOpened = 3,
    kIoError = 4,
    kInvalidParameter = 6,
    kOtherError = 18,
};

// A serial line's settings: speed, data bits, stop bits (1 or 2) and the driver's parity code (0
// none, 1 odd, 2 even, 3 mark, 4 space).
struct Line {
    std::uint32_t baud = 9600;
    std::uint8_t wordLength = 8;
    std::uint8_t stopBits = 1;
    std::uint8_t parity = 0;
};

struct WriteRecord {
    std::vector<std::uint8_t> bytes;
    Clock::time_point time;
    bool succeeded;
};

// The adapter: one listed device on a single-wire servo line that echoes every byte written into
// the adapter's own receive queue, with the servo's replies after it. All state sits behind one
// lock; a read waits for its bytes without holding it.
class SimAdapter {
public:
    static SimAdapter& Instance();

    void Reset();

    // Fault injection: true when this call of the entry is to fail.
    bool Faulted(const std::string& entry);
    void Fail(const std::string& entry, int afterCalls, int times);
    void ClearFaults();

    void LogCall(std::string text);

    std::uint32_t ListDevices(void* arg1, void* arg2, std::uint32_t flags);
    std::uint32_t Open(int deviceNumber, void** handle);
    std::uint32_t Close(void* handle);
    std::uint32_t Write(void* handle, const void* buffer, std::uint32_t count,
                        std::uint32_t* written);
    std::uint32_t Read(void* handle, void* buffer, std::uint32_t count, std::uint32_t* received);
    std::uint32_t Purge(void* handle, std::uint32_t mask);
    std::uint32_t SetBaudRate(void* handle, std::uint32_t baud);
    std::uint32_t SetTimeouts(void* handle, std::uint32_t readMs, std::uint32_t writeMs);
    std::uint32_t SetDataCharacteristics(void* handle, std::uint8_t bits, std::uint8_t stop,
                                         std::uint8_t parity);
    std::uint32_t QueueStatus(void* handle, std::uint32_t* inRx);
    // Checks a handle for the entries that only answer with a status.
    std::uint32_t Check(void* handle);

    // Control.
    std::mutex& Lock() { return mutex_; }
    SimServo& Servo() { return servo_; }
    void SetDevicePresent(bool present) { devicePresent_ = present; }
    // Lists this many other devices before the adapter, which are not the adapter: silent ones
    // that give back nothing, or talking ones that send on their own and never echo.
    void SetForeignDevices(std::uint32_t count, bool talking) {
        foreignDevices_ = count;
        foreignTalks_ = talking;
    }
    // Pulls the adapter out: the open handle is dead for good; the device is listed again after
    // Replug, for a new Open.
    void Unplug();
    void Replug() { unplugged_ = false; }
    bool Unplugged() const { return unplugged_; }
    // Pulls the adapter out right after the nth write from now (1: the next) has been taken.
    void UnplugAtWrite(int n) { unplugAtWrite_ = n; }
    // Frames written while a configuration exchange was under way.
    int Collisions() const { return collisions_; }
    // The tool abandons an exchange at the first call of it that fails, and when it closes or
    // opens the device: frames after that are no collision.
    void EndExchange();
    void SetLineTime(bool on) { lineTime_ = on; }
    void SetReadTimeoutCap(std::uint32_t ms) { readTimeoutCapMs_ = ms; }
    bool IsOpen() const { return open_; }
    Clock::time_point Epoch() const { return epoch_; }
    std::vector<WriteRecord> writes;
    std::vector<std::string> calls;

    // The same servo line reached through a serial port instead of the driver: what the tool
    // wrote, taken at a time on a line of the given settings. Returns true when the line is to
    // be pulled out now (see UnplugAtWrite).
    bool LineWrite(const std::vector<std::uint8_t>& bytes, Clock::time_point at, const Line& line);
    // The echo and reply bytes due by now, taken from the receive queue; the time when the next
    // one is due.
    std::vector<std::uint8_t> TakeDue(Clock::time_point now);
    std::optional<Clock::time_point> NextDue() const;
    // The tool discarded what it received, or let go of the line.
    void PurgeReceived();

private:
    SimAdapter();
    bool Valid(void* handle) const;
    // Whether the handle is the open foreign device's, and a read on it.
    bool IsForeign(void* handle) const;
    std::uint32_t ForeignRead(void* buffer, std::uint32_t count, std::uint32_t* received);
    bool LineMatchesServo(const Line& line) const;
    Clock::duration ByteTime(const Line& line) const;
    // Logs a write, puts its echo and the servo's reply on the line; true when it was the write
    // after which the line is to be pulled out.
    bool TakeWrite(const std::vector<std::uint8_t>& data, Clock::time_point at, const Line& line,
                   bool succeeded, bool serial);
    // The chip's line settings as it comes up: 9600 baud, 8N1, no read time-out.
    void PowerOnLine();
    void TrackExchange(const std::vector<std::uint8_t>& wire, bool written, Clock::time_point at);
    void Schedule(const std::vector<std::uint8_t>& bytes, Clock::time_point start,
                  const Line& line);

    struct Fault {
        int after = 0;
        int times = 0;
    };
    struct RxByte {
        std::uint8_t value;
        Clock::time_point at;
    };

    std::mutex mutex_;
    std::condition_variable arrived_;
    SimServo servo_;
    std::map<std::string, Fault> faults_;
    std::deque<RxByte> rx_;
    Clock::time_point lineFreeAt_{};
    Clock::time_point epoch_{};
    bool devicePresent_ = true;
    std::uint32_t foreignDevices_ = 0;
    bool foreignTalks_ = false;
    bool foreignOpen_ = false;
    std::uint32_t foreignReadTimeoutMs_ = 0;
    std::size_t talked_ = 0;
    bool unplugged_ = false;
    bool deadHandle_ = false;
    // A configuration exchange is under way from a packet that expects more of it (a read
    // request until its two reads, a write or a default packet until the next packet).
    bool exchangeOpen_ = false;
    int readsToClose_ = 0;
    // The serial line does not see the tool's reads: its read request's exchange is over once
    // the reply is on the terminal, or once the tool's read time-out has passed without one.
    Clock::time_point readsOverBy_ = Clock::time_point::max();
    int collisions_ = 0;
    bool open_ = false;
    bool lineTime_ = true;
    std::uint32_t readTimeoutCapMs_ = 0;
    int unplugAtWrite_ = 0;
    Line line_;
    std::uint32_t readTimeoutMs_ = 0;
};

} // namespace sim

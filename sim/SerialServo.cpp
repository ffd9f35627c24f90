#include "SerialServo.h"

#include "servo/ChannelFrame.h"
#include "servo/ConfigPacket.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace sim {

namespace {

// A packet's header as the line carries it, its bits reversed.
constexpr std::uint8_t kPacketHeaderOnWire = ReverseBits(ConfigPacket::kHeader);
// The program writes a frame or packet in one go; bytes of one that stop coming for this long
// are taken as they are.
constexpr auto kGap = std::chrono::milliseconds(10);
// While no program holds the terminal, how often the thread looks whether one does.
constexpr auto kDetachedLook = std::chrono::milliseconds(2);

// How many bytes the write that starts with this byte has.
std::size_t WriteSize(std::uint8_t first) {
    return first == ChannelFrame::kHeader ? ChannelFrame::kSize
           : first == kPacketHeaderOnWire ? ConfigPacket::kSize
                                          : 1;
}

std::uint32_t BaudOf(speed_t speed) {
    struct Speed {
        speed_t value;
        std::uint32_t baud;
    };
    static constexpr Speed kSpeeds[] = {{B1200, 1200},   {B2400, 2400},    {B4800, 4800},
                                        {B9600, 9600},   {B19200, 19200},  {B38400, 38400},
                                        {B57600, 57600}, {B115200, 115200}};
    for (const auto& s : kSpeeds) {
        if (s.value == speed) {
            return s.baud;
        }
    }
    return 0;
}

timespec Until(Clock::time_point deadline) {
    const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

} // namespace

SerialServo& SerialServo::Instance() {
    // Never destroyed, as the simulated adapter is not.
    static SerialServo* const instance = new SerialServo;
    return *instance;
}

bool SerialServo::Start() {
    std::lock_guard lock(mutex_);
    if (running_) {
        return true;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tarnwick-servo-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    folder_ = pattern;
    link_ = folder_ + "/ttyDovan";
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0 || !OpenTerminal()) {
        HangUp();
        ::rmdir(folder_.c_str());
        for (int& fd : wake_) {
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
        }
        return false;
    }
    running_ = true;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SerialServo::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!running_) {
            return;
        }
    }
    Ask(Command::stop);
    thread_.join();
    std::lock_guard lock(mutex_);
    ::rmdir(folder_.c_str());
    for (int& fd : wake_) {
        ::close(fd);
        fd = -1;
    }
    running_ = false;
}

bool SerialServo::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::string SerialServo::PortName() const {
    std::lock_guard lock(mutex_);
    return running_ ? link_ : std::string();
}

std::string SerialServo::TerminalName() const {
    std::lock_guard lock(mutex_);
    return terminal_;
}

void SerialServo::Unplug() {
    if (Running()) {
        Ask(Command::unplug);
    }
}

void SerialServo::Replug() {
    if (Running()) {
        Ask(Command::replug);
    }
}

bool SerialServo::ProgramAttached() const {
    std::lock_guard lock(mutex_);
    if (master_ < 0) {
        return false;
    }
    // The master hangs up while no descriptor of the terminal is open.
    pollfd p{master_, 0, 0};
    return ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
}

void SerialServo::Settle() const {
    // Bytes leave the terminal only when the thread reads them, and it is busy from before it
    // reads them until they are on the line: so no bytes in the terminal and then the thread not
    // busy means that all have been taken.
    const auto limit = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        bool waiting = false;
        {
            std::lock_guard lock(mutex_);
            if (!running_ || master_ < 0) {
                return;
            }
            pollfd p{master_, POLLIN | POLLPRI, 0};
            waiting = ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLPRI)) != 0;
        }
        if ((!waiting && !busy_) || Clock::now() > limit) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool SerialServo::LineSettings(Line& line) const {
    std::lock_guard lock(mutex_);
    termios settings{};
    if (master_ < 0 || ::tcgetattr(master_, &settings) != 0) {
        return false;
    }
    line.baud = BaudOf(cfgetospeed(&settings));
    line.wordLength = 8;
    line.stopBits = (settings.c_cflag & CSTOPB) != 0 ? 2 : 1;
    line.parity = 2;
    return true;
}

void SerialServo::Ask(Command command) {
    std::unique_lock lock(mutex_);
    command_ = command;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(wake_[1], &byte, 1);
    done_.wait(lock, [this] { return command_ == Command::none; });
}

bool SerialServo::OpenTerminal() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        return false;
    }
    int on = 1;
    const char* slave = nullptr;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ioctl(master, TIOCPKT, &on) != 0 ||
        (slave = ::ptsname(master)) == nullptr) {
        ::close(master);
        return false;
    }
    terminal_ = slave;
    // Raw from the start, and opened once so that the master reports a hang-up until the program
    // opens it.
    const int fd = ::open(slave, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        termios settings{};
        if (::tcgetattr(fd, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::tcsetattr(fd, TCSANOW, &settings);
        }
        ::close(fd);
    }
    // The news of that open is no program's.
    std::uint8_t news[64];
    while (::read(master, news, sizeof news) > 0) {
    }
    // The port's name moves to the new terminal in one step.
    const std::string next = link_ + ".next";
    ::unlink(next.c_str());
    if (::symlink(slave, next.c_str()) != 0 || ::rename(next.c_str(), link_.c_str()) != 0) {
        ::close(master);
        terminal_.clear();
        return false;
    }
    master_ = master;
    return true;
}

void SerialServo::HangUp() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
    ::unlink(link_.c_str());
    terminal_.clear();
}

void SerialServo::Execute(Command command) {
    std::lock_guard lock(mutex_);
    switch (command) {
    case Command::unplug:
    case Command::stop:
        HangUp();
        break;
    case Command::replug:
        if (master_ < 0) {
            OpenTerminal();
        }
        break;
    case Command::none:
        break;
    }
    command_ = Command::none;
    done_.notify_all();
}

void SerialServo::Run() {
    // The line keeps its own time, as the adapter's chip does whatever else the computer runs:
    // a real-time priority where the system allows it.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);

    SimAdapter& adapter = SimAdapter::Instance();
    std::vector<std::uint8_t> pending;
    Clock::time_point pendingSince{};
    bool attached = false;

    // Reads what the program wrote, and the terminal's news; false when nothing was there.
    const auto readTerminal = [&](int master) {
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        if (buffer[0] == TIOCPKT_DATA) {
            if (pending.empty()) {
                pendingSince = Clock::now();
            }
            pending.insert(pending.end(), buffer + 1, buffer + n);
        } else if ((buffer[0] & TIOCPKT_FLUSHREAD) != 0) {
            // The program purged what it received: what the line had still to bring goes too, as
            // the simulated driver's purge does.
            std::lock_guard lock(adapter.Lock());
            adapter.PurgeReceived();
        }
        return true;
    };
    // Whole writes go to the servo line, and with `all` a piece too; true when the line is to be
    // pulled out now.
    const auto takeWrites = [&](bool all) {
        if (pending.empty()) {
            return false;
        }
        Line line;
        if (!LineSettings(line)) {
            line = Line{0, 8, 1, 0}; // no line: the servo hears noise
        }
        const auto now = Clock::now();
        std::size_t taken = 0;
        bool pullOut = false;
        while (!pullOut && taken < pending.size()) {
            const std::size_t size = WriteSize(pending[taken]);
            const std::size_t available = pending.size() - taken;
            if (available < size && !all && now < pendingSince + kGap) {
                break;
            }
            const std::size_t n = std::min(size, available);
            const std::vector<std::uint8_t> write(pending.begin() + static_cast<long>(taken),
                                                  pending.begin() + static_cast<long>(taken + n));
            taken += n;
            std::lock_guard lock(adapter.Lock());
            pullOut = adapter.LineWrite(write, pendingSince, line);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(taken));
        return pullOut;
    };
    // The program let go of the terminal: what it wrote before goes to the line, what the line
    // had still to bring it goes nowhere, and an exchange is over.
    const auto detach = [&](int master) {
        busy_ = true;
        if (master >= 0) {
            while (readTerminal(master)) {
            }
        }
        if (takeWrites(true)) {
            std::lock_guard lock(mutex_);
            HangUp();
        }
        pending.clear();
        std::lock_guard lock(adapter.Lock());
        adapter.EndExchange();
        adapter.PurgeReceived();
        busy_ = false;
    };
    const auto hangUp = [&] {
        {
            std::lock_guard lock(mutex_);
            HangUp();
        }
        pending.clear();
        attached = false;
        busy_ = false;
    };

    for (;;) {
        Command command;
        int master;
        {
            std::lock_guard lock(mutex_);
            command = command_;
            master = master_;
        }
        if (command != Command::none) {
            if (attached) {
                detach(master);
                attached = false;
            }
            Execute(command);
            if (command == Command::stop) {
                return;
            }
            continue;
        }

        // Whether a program holds the terminal: the master hangs up while none does.
        const bool holds = [&] {
            pollfd p{master, 0, 0};
            return master >= 0 && ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
        }();
        if (holds != attached) {
            if (holds) {
                // Opened: whatever it writes is already new, and no exchange is under way.
                std::lock_guard lock(adapter.Lock());
                adapter.EndExchange();
            } else {
                detach(master);
            }
            attached = holds;
        } else if (!attached && master >= 0) {
            detach(master); // whatever came since goes the same way
        }

        // Sleep until something comes, the next byte is due, or a write's bytes stop coming.
        std::optional<Clock::time_point> wakeAt;
        {
            std::lock_guard lock(adapter.Lock());
            wakeAt = adapter.NextDue();
        }
        const auto earliest = [&](Clock::time_point at) {
            wakeAt = wakeAt ? std::min(*wakeAt, at) : at;
        };
        if (!pending.empty()) {
            earliest(pendingSince + kGap);
        }
        if (master >= 0 && !attached) {
            earliest(Clock::now() + kDetachedLook);
        }
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {attached ? master : -1, POLLIN | POLLPRI, 0}};
        timespec timeout{};
        if (wakeAt) {
            timeout = Until(*wakeAt);
        }
        if (::ppoll(fds, 2, wakeAt ? &timeout : nullptr, nullptr) < 0) {
            continue;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            char drain[16];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        if ((fds[1].revents & (POLLIN | POLLPRI)) != 0) {
            busy_ = true;
            readTerminal(master);
        }
        const bool pullOut = takeWrites(false);
        busy_ = !pending.empty();
        if (pullOut) {
            hangUp();
            continue;
        }

        // The echo and the replies that are due, to the program.
        std::vector<std::uint8_t> due;
        {
            std::lock_guard lock(adapter.Lock());
            due = adapter.TakeDue(Clock::now());
        }
        if (attached && !due.empty()) {
            // A program that reads nothing for long fills the terminal: the rest is lost, as a
            // receiver overruns.
            [[maybe_unused]] const auto n = ::write(master, due.data(), due.size());
        }
    }
}

} // namespace sim

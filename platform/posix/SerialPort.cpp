// The serial port over a POSIX tty: termios for the line, poll for the time-outs, flock and the
// tty's exclusive mode so that one program holds it.

#include "platform/SerialPort.h"
#include "platform/posix/SerialTermios.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/serial.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

SerialError ErrorOf(int error) {
    switch (error) {
    case ENOENT:
        return SerialError::notFound;
    case EACCES:
    case EPERM:
        return SerialError::accessDenied;
    case EBUSY:
    case EWOULDBLOCK:
        return SerialError::busy;
    case EIO:
    case ENODEV:
    case ENXIO:
    case EPIPE:
        return SerialError::gone;
    case EINVAL:
    case ENOTTY:
        return SerialError::unsupported;
    default:
        return SerialError::other;
    }
}

SerialError LastError() {
    return ErrorOf(errno);
}

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Milliseconds until the deadline, rounded up, so that a wait never ends before it.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<decltype(ms)>(ms, 1 << 30));
}

// Waits until the port is ready for the given events or the deadline passes; false when it passed.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const int wait = MillisecondsUntil(deadline);
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready > 0) {
            return true; // ready, or an error or hang-up that the next call reports
        }
        if (ready == 0) {
            if (wait == 0) {
                return false;
            }
            continue; // woke a little early: poll counts whole ticks
        }
        if (errno != EINTR) {
            return true; // let the next call report it
        }
    }
}

// The port's folder in the sysfs tree: under its own name, or under the name of the device that a
// link such as /dev/serial/by-id/... points to.
fs::path SysfsTtyFolder(const std::string& name, const DeviceTree& tree) {
    const fs::path classTty = fs::path(tree.sysRoot) / "class" / "tty";
    std::error_code error;
    const fs::path own = classTty / fs::path(name).filename();
    if (fs::exists(own, error)) {
        return own;
    }
    const fs::path resolved = fs::canonical(name, error);
    if (!error) {
        const fs::path target = classTty / resolved.filename();
        if (fs::exists(target, error)) {
            return target;
        }
    }
    return {};
}

} // namespace

SerialPort::~SerialPort() {
    Close();
}

bool SerialPort::IsOpen() const noexcept {
    return handle_ != kClosed;
}

SerialError SerialPort::Open(const std::string& name, const DeviceTree& tree) {
    if (IsOpen()) {
        return SerialError::busy;
    }
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const SerialError error = LastError();
        // A device node without its device behind it is as good as no port.
        return error == SerialError::gone ? SerialError::notFound : error;
    }
    const auto fail = [fd](SerialError error) {
        ::close(fd);
        return error;
    };
    if (::isatty(fd) == 0) {
        return fail(SerialError::unsupported);
    }
    // Programs that lock serial ports lock the whole device; the tty's exclusive mode keeps out
    // those that do not (except the superuser's).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return fail(errno == EWOULDBLOCK ? SerialError::busy : LastError());
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        return fail(LastError());
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        return fail(LastError());
    }
    MakeRaw(settings);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        return fail(LastError());
    }
    // Whatever the port held from before is not this program's.
    ::tcflush(fd, TCIOFLUSH);
    handle_ = fd;
    name_ = name;
    tree_ = tree;
    return SerialError::none;
}

void SerialPort::Close() noexcept {
    if (!IsOpen()) {
        return;
    }
    const int fd = Descriptor(handle_);
    // The exclusive mode stays on a tty that outlives this descriptor, as a pseudo-terminal does.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    handle_ = kClosed;
}

SerialError SerialPort::SetLine(const SerialLine& line) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    const int fd = Descriptor(handle_);
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        return LastError();
    }
    if (!ApplyLine(settings, line)) {
        return SerialError::unsupported;
    }
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        return LastError();
    }
    return SerialError::none;
}

SerialError SerialPort::SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    return SerialError::none;
}

SerialError SerialPort::Read(void* buffer, std::size_t count, std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    const int fd = Descriptor(handle_);
    auto* bytes = static_cast<unsigned char*>(buffer);
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs_);
    while (received < count) {
        const ssize_t n = ::read(fd, bytes + received, count - received);
        if (n > 0) {
            received += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) {
            return SerialError::gone; // hung up: a raw tty reads 0 bytes only then
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return LastError();
        }
        if (!WaitFor(fd, POLLIN, deadline)) {
            break; // the time-out: what came is what there is
        }
    }
    return SerialError::none;
}

SerialError SerialPort::Write(const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    const int fd = Descriptor(handle_);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const auto deadline = Clock::now() + std::chrono::milliseconds(writeTimeoutMs_);
    while (written < count) {
        const ssize_t n = ::write(fd, bytes + written, count - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return LastError();
        }
        if (!WaitFor(fd, POLLOUT, deadline)) {
            return SerialError::timedOut;
        }
    }
    return SerialError::none;
}

SerialError SerialPort::Purge(bool received, bool transmitted) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    if (!received && !transmitted) {
        return SerialError::none;
    }
    const int which = received && transmitted ? TCIOFLUSH : received ? TCIFLUSH : TCOFLUSH;
    if (::tcflush(Descriptor(handle_), which) != 0) {
        return LastError();
    }
    return SerialError::none;
}

SerialError SerialPort::QueuedBytes(std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return SerialError::other;
    }
    int queued = 0;
    if (::ioctl(Descriptor(handle_), FIONREAD, &queued) != 0) {
        return LastError();
    }
    received = static_cast<std::size_t>(std::max(queued, 0));
    return SerialError::none;
}

SerialError SerialPort::SetLatencyTimer(std::uint8_t milliseconds) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    SerialError result = SerialError::unsupported;
    // The chip's driver offers the timer as a sysfs attribute of the port, writable only where the
    // system allows it (a udev rule, or the superuser).
    const fs::path folder = SysfsTtyFolder(name_, tree_);
    if (!folder.empty()) {
        const fs::path attribute = folder / "device" / "latency_timer";
        std::error_code error;
        if (fs::exists(attribute, error)) {
            std::ofstream file(attribute);
            file << static_cast<unsigned>(milliseconds);
            file.flush();
            if (file) {
                return SerialError::none;
            }
            result = SerialError::accessDenied;
        }
    }
#if defined(__linux__) && defined(ASYNC_LOW_LATENCY)
    // Else the serial driver's low-latency flag, which any user of the port may set and which
    // the chip's driver turns into a timer of 1 ms.
    if (milliseconds <= 1) {
        serial_struct serial{};
        const int fd = Descriptor(handle_);
        if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
            serial.flags |= ASYNC_LOW_LATENCY;
            if (::ioctl(fd, TIOCSSERIAL, &serial) == 0) {
                return SerialError::none;
            }
            if (errno == EPERM || errno == EACCES) {
                result = SerialError::accessDenied;
            }
        }
    }
#endif
    return result;
}

SerialError SerialPort::GetLatencyTimer(std::uint8_t& milliseconds) {
    if (!IsOpen()) {
        return SerialError::other;
    }
    const fs::path folder = SysfsTtyFolder(name_, tree_);
    if (folder.empty()) {
        return SerialError::unsupported;
    }
    std::ifstream file(folder / "device" / "latency_timer");
    unsigned value = 0;
    if (!file || !(file >> value) || value > 255) {
        return SerialError::unsupported;
    }
    milliseconds = static_cast<std::uint8_t>(value);
    return SerialError::none;
}

} // namespace platform

// The serial port's steps on a POSIX tty: termios for the line, poll for the time-outs, flock and
// the tty's exclusive mode so that one program holds it. The chip's latency timer is each
// system's own (linux/LatencyTimer.cpp).

#include "platform/SerialPortSystem.h"
#include "platform/posix/Interrupts.h"
#include "platform/posix/PortOwner.h"
#include "platform/posix/SerialTermios.h"
#include "platform/posix/SystemPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <system_error>

namespace platform::serial_system {

using Clock = std::chrono::steady_clock;

void ClosePort::operator()(SystemPort* port) const noexcept {
    // The port as the program found it, as serial tools leave it. At once: waiting for what is
    // still being sent could wait for ever on a line that nobody reads.
    ::tcsetattr(port->fd, TCSANOW, &port->found);
    interrupts::ForgetTerminal(port->interruptSlot);
    // The exclusive mode stays on a tty that outlives this descriptor, as a pseudo-terminal does.
    ::ioctl(port->fd, TIOCNXCL);
    ::close(port->fd);
    delete port;
}

SerialError ErrorOfCode(unsigned long code) {
    switch (static_cast<int>(code)) {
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

namespace {

SerialError LastError() {
    return ErrorOfCode(static_cast<unsigned long>(errno));
}

// An open that failed with this errno, and what the system tells about it: the port's group for
// one the user may not open, the program that holds one in use, the system's words otherwise.
SerialError Explain(const std::string& name, int code, SerialOpenFailure& failure) {
    // A device node without its device behind it (ENXIO, ENODEV) is a port that went away.
    const SerialError error = ErrorOfCode(static_cast<unsigned long>(code));
    if (error == SerialError::accessDenied) {
        DescribeAccess(name, failure);
    } else if (error == SerialError::busy) {
        DescribeHolder(name, failure);
    } else if (error == SerialError::other) {
        failure.systemText = std::error_code(code, std::generic_category()).message();
    }
    return error;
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

// A tty's open raises DTR and RTS; the adapter's line needs neither, and the vendor's library
// leaves them down, so they go down again at once. A terminal without modem lines has nothing to
// lower.
void LowerModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
}

} // namespace

SerialError Open(const std::string& name, OwnedPort& port, SerialOpenFailure& failure) {
    // The state first: nothing may fail once the descriptor is open but the steps that close it.
    auto state = std::make_unique<SystemPort>();
    state->name = name;
    // A tty that another program holds in exclusive mode refuses this with EBUSY.
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Explain(name, errno, failure);
    }
    const auto fail = [&name, &failure, fd](int code) {
        ::close(fd);
        return Explain(name, code, failure);
    };
    if (::isatty(fd) == 0) {
        return fail(ENOTTY);
    }
    // Programs that lock serial ports lock the whole device; the tty's exclusive mode keeps out
    // those that do not (except the superuser's). flock's EWOULDBLOCK means another holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return fail(errno);
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        return fail(errno);
    }
    if (::tcgetattr(fd, &state->found) != 0) {
        return fail(errno);
    }
    termios settings = state->found;
    MakeRaw(settings);
    // Kept before they change, for a signal that ends the program while the port is open.
    state->interruptSlot = interrupts::KeepTerminal(fd, state->found);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        const int code = errno;
        ::tcsetattr(fd, TCSANOW, &state->found);
        interrupts::ForgetTerminal(state->interruptSlot);
        return fail(code);
    }
    LowerModemLines(fd);
    // Whatever the port held from before is not this program's.
    ::tcflush(fd, TCIOFLUSH);
    state->fd = fd;
    port.reset(state.release());
    return SerialError::none;
}

SerialError SetLine(SystemPort& port, const SerialLine& line) {
    const int fd = port.fd;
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

SerialError Read(SystemPort& port, void* buffer, std::size_t count, std::size_t& received,
                 std::uint32_t timeoutMs) {
    const int fd = port.fd;
    auto* bytes = static_cast<unsigned char*>(buffer);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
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

SerialError Write(SystemPort& port, const void* buffer, std::size_t count, std::size_t& written,
                  std::uint32_t timeoutMs) {
    const int fd = port.fd;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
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

SerialError Purge(SystemPort& port, bool received, bool transmitted) {
    const int which = received && transmitted ? TCIOFLUSH : received ? TCIFLUSH : TCOFLUSH;
    if (::tcflush(port.fd, which) != 0) {
        return LastError();
    }
    return SerialError::none;
}

SerialError QueuedBytes(SystemPort& port, std::size_t& received) {
    int queued = 0;
    if (::ioctl(port.fd, FIONREAD, &queued) != 0) {
        return LastError();
    }
    received = static_cast<std::size_t>(std::max(queued, 0));
    return SerialError::none;
}

} // namespace platform::serial_system

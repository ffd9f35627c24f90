#include "platform/Interrupts.h"
#include "platform/posix/Interrupts.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <mutex>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(kSignals)];

// A terminal's settings as the program found them; fd -1 for a free slot. The settings are
// written before the fd is published, so the handler never reads half of them.
struct Terminal {
    std::atomic<int> fd{-1};
    termios settings{};
};
Terminal terminals[8];

std::atomic<int> holds{0};
std::atomic<int> pending{0};

void PutTerminalsBack() noexcept {
    for (Terminal& terminal : terminals) {
        const int fd = terminal.fd.load();
        if (fd >= 0) {
            ::tcsetattr(fd, TCSANOW, &terminal.settings);
        }
    }
}

// Ends the process with the signal as it would have ended without this program's handler. Only
// async-signal-safe calls: this runs in the handler, too.
[[noreturn]] void EndWith(int signal) noexcept {
    PutTerminalsBack();
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] == signal) {
            ::sigaction(signal, &previous[i], nullptr);
        }
    }
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // A handler of the program's own that came before this one and did not end the process.
    ::_exit(128 + signal);
}

void OnSignal(int signal) {
    if (holds.load() == 0) {
        EndWith(signal);
    }
    int none = 0;
    pending.compare_exchange_strong(none, signal);
    // The last hold may have gone while the signal was kept: then nobody else ends the process.
    if (holds.load() == 0 && pending.exchange(0) != 0) {
        EndWith(signal);
    }
}

void InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            if (::sigaction(kSignals[i], nullptr, &previous[i]) != 0 ||
                previous[i].sa_handler == SIG_IGN) {
                continue;
            }
            struct sigaction action {};
            action.sa_handler = OnSignal;
            action.sa_flags = SA_RESTART;
            ::sigemptyset(&action.sa_mask);
            for (const int other : kSignals) {
                ::sigaddset(&action.sa_mask, other);
            }
            ::sigaction(kSignals[i], &action, nullptr);
        }
    });
}

} // namespace

InterruptHold::InterruptHold() {
    InstallHandler();
    holds.fetch_add(1);
}

InterruptHold::~InterruptHold() {
    if (holds.fetch_sub(1) == 1) {
        if (const int signal = pending.exchange(0); signal != 0) {
            EndWith(signal);
        }
    }
}

bool InterruptHold::Pending() noexcept {
    return pending.load() != 0;
}

namespace interrupts {

int KeepTerminal(int fd, const termios& settings) noexcept {
    try {
        InstallHandler();
    } catch (...) {
        return -1;
    }
    static std::mutex slots;
    const std::lock_guard<std::mutex> lock(slots);
    for (std::size_t i = 0; i < std::size(terminals); ++i) {
        if (terminals[i].fd.load() < 0) {
            terminals[i].settings = settings;
            terminals[i].fd.store(fd);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ForgetTerminal(int slot) noexcept {
    if (slot >= 0 && static_cast<std::size_t>(slot) < std::size(terminals)) {
        terminals[slot].fd.store(-1);
    }
}

} // namespace interrupts

} // namespace platform

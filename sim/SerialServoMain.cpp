// The simulated servo on the other side of a pseudo-terminal, for the program's serial-port link:
//
//   sim_serial_servo [--no-line-time] [--id BYTE WORD] [--deaf-terminal]
//
// prints the terminal's name, for `Tarnwick --port NAME`, and serves until it is interrupted.
// --deaf-terminal: also a second terminal whose other side reads nothing, its name on the next
// line, for tests of a port whose line takes no more bytes.

#include "SimControl.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sim_serial_servo [--no-line-time] [--id BYTE WORD] [--deaf-terminal]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Ended by a signal, which this thread waits for; the serial line's thread must not take it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sim_reset();
    bool deaf = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deaf-terminal") == 0) {
            deaf = true;
        } else if (std::strcmp(argv[i], "--no-line-time") == 0) {
            sim_set_line_time(0);
        } else if (std::strcmp(argv[i], "--id") == 0 && i + 2 < argc) {
            const long idByte = std::strtol(argv[i + 1], nullptr, 0);
            const long idWord = std::strtol(argv[i + 2], nullptr, 0);
            if (idByte < 0 || idByte > 255 || idWord < 0 || idWord > 65535) {
                return Usage();
            }
            sim_set_servo_id(static_cast<uint8_t>(idByte), static_cast<uint16_t>(idWord));
            i += 2;
        } else {
            return Usage();
        }
    }

    if (sim_serial_start(nullptr, 0) != 0) {
        std::fprintf(stderr, "sim_serial_servo: the system gives no pseudo-terminal\n");
        return 1;
    }
    char terminal[256] = {};
    sim_serial_terminal(terminal, sizeof terminal);
    std::printf("%s\n", terminal);
    // Held open and never read until the end.
    const int deafMaster = deaf ? ::posix_openpt(O_RDWR | O_NOCTTY) : -1;
    if (deaf) {
        const char* name =
            deafMaster >= 0 && ::grantpt(deafMaster) == 0 && ::unlockpt(deafMaster) == 0
                ? ::ptsname(deafMaster)
                : nullptr;
        if (name == nullptr) {
            std::fprintf(stderr, "sim_serial_servo: the system gives no second pseudo-terminal\n");
            return 1;
        }
        std::printf("%s\n", name);
    }
    std::fflush(stdout);
    std::fprintf(stderr, "Simulated servo on %s: start Tarnwick --port %s; Ctrl+C ends it.\n",
                 terminal, terminal);

    int signal = 0;
    sigwait(&signals, &signal);
    sim_serial_stop();
    if (deafMaster >= 0) {
        ::close(deafMaster);
    }
    return 0;
}

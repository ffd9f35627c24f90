#pragma once

// A pseudo-terminal for tests of serial ports: the test holds the master side, the code under test
// opens the terminal by its name.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            if (const char* name = ::ptsname(master_)) {
                name_ = name;
            }
        }
    }
    ~PseudoTerminal() { HangUp(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Ready() const { return master_ >= 0 && !name_.empty(); }
    const std::string& Name() const { return name_; }
    int Master() const { return master_; }

    // The other side goes away, as an unplugged adapter does.
    void HangUp() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

    void Send(const std::vector<std::uint8_t>& bytes) const {
        [[maybe_unused]] const auto n = ::write(master_, bytes.data(), bytes.size());
    }

    // What the code under test wrote, waiting up to the given time for that many bytes.
    std::vector<std::uint8_t> Receive(std::size_t count, int waitMs = 2000) const {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0 || (p.revents & POLLIN) == 0) {
                break;
            }
            std::uint8_t buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    // The terminal's settings, as the code under test left them.
    termios Settings() const {
        termios settings{};
        ::tcgetattr(master_, &settings);
        return settings;
    }

private:
    int master_ = -1;
    std::string name_;
};

#pragma once

// Child processes that run as an ordinary user, for tests of what such a user meets: as root, the
// user nobody without supplementary groups; otherwise the user who runs the test. Like a program
// that the user starts, they stay dumpable, so that the user's other programs see their open
// files in /proc.

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace ordinary_user {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// The user the children run as.
inline uid_t Uid() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

// In a new child: becomes the user; false when the system does not let it.
inline bool Become() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0)) {
        return false;
    }
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

// Runs work in a child as the user and returns what it returned; nullopt-like "\x01" when the
// child could not become the user.
inline std::string Run(const std::function<std::string()>& work) {
    int out[2];
    if (::pipe(out) != 0) {
        return "\x01";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const std::string result = Become() ? work() : std::string("\x01");
        [[maybe_unused]] const auto n = ::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

// A program of the user's that holds a device open until it is destroyed: hold is called in the
// child with the open descriptor (to lock it, say) and says whether that worked.
class Holder {
public:
    Holder(const std::string& device, const char* programName,
           const std::function<bool(int fd)>& hold) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            char ok = 0;
            if (Become()) {
                ::prctl(PR_SET_NAME, programName);
                const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
                ok = fd >= 0 && hold(fd) ? 1 : 0;
            }
            [[maybe_unused]] const auto n = ::write(ready[1], &ok, 1);
            char byte;
            [[maybe_unused]] const auto m = ::read(release_[0], &byte, 1); // until released
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char ok = 0;
        holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~Holder() {
        if (pid_ > 0) {
            ::close(release_[1]);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool Holding() const { return holding_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool holding_ = false;
};

} // namespace ordinary_user

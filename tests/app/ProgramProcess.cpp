/*
 * Runs a program in a forked child with the caller's arguments and whole environment, its standard
 * output and error each on a pipe, or its output into a named file. Argument and environment
 * arrays are built before fork, so the child only redirects, drops two capabilities when running
 * as root and asked to, then execs. The parent reads both pipes until both close, kills the child
 * once the timeout passes, and then reaps it for its exit status or signal.
 */
#include "ProgramProcess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// The pointers borrow each string's buffer, so the strings must stay alive and unchanged until
// execve; the trailing null ends the array as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = options.environment;
    // Everything the child needs is made before fork: after it, only plain system calls.
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);

    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        return {};
    }
    // Without O_CREAT the file must already exist; if open fails, the child writes to the pipe
    // instead.
    const int outputFile = options.standardOutput.empty()
                               ? -1
                               : open(options.standardOutput.c_str(), O_WRONLY | O_CLOEXEC);
    const pid_t child = fork();
    if (child == 0) {
        // O_CLOEXEC closes the original descriptor at exec, while the dup2 copy stays open as
        // standard output.
        dup2(outputFile >= 0 ? outputFile : out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        if (options.obeyPermissions && geteuid() == 0) {
            // Without these in the bounding set, root's program gets none of the two powers that
            // pass over file permissions.
            if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0) {
                _exit(kCannotObeyPermissions);
            }
        }
        execve(program.c_str(), argvPointers.data(), envPointers.data());
        // Reached only when execve fails; 127 is the status shells give for a command that cannot
        // be run.
        _exit(127);
    }
    // The parent drops its write ends so that a read returns 0 once the child's copies close;
    // otherwise both loops would wait until the deadline.
    close(out[1]);
    close(err[1]);
    if (outputFile >= 0) {
        close(outputFile);
    }

    ProcessResult result;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        // SIGKILL is sent once; reading continues, polling a second at a time, until the killed
        // child's pipes close.
        if (left <= 0 && !killed) {
            kill(child, SIGKILL);
            killed = true;
        }
        if (poll(streams, 2, left > 0 ? static_cast<int>(left) : 1000) < 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP is included so a closed pipe is read once more, gets 0 or an error, and is
            // closed and counted down.
            if (streams[i].fd < 0 || (streams[i].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A process ended by a signal keeps status -1; after a timeout, for example, signal is 9
    // (SIGKILL).
    if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

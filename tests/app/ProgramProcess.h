#pragma once

// Runs a program as a process of its own with an environment of the test's choosing, and collects
// what it printed and how it ended.

#include <string>
#include <vector>

struct ProcessResult {
    int status = -1; // the exit status; -1 when the process did not exit by itself
    int signal = 0;  // the signal that ended it, if one did
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::vector<std::string> environment; // "NAME=value" each, the whole environment
    // Where the process runs as root: it obeys file permissions all the same. When that cannot be
    // arranged, the result's status is kCannotObeyPermissions.
    bool obeyPermissions = false;
    int timeoutSeconds = 60;
    // A file that takes the process's standard output (such as /dev/full); empty: `out` does.
    std::string standardOutput;
};

inline constexpr int kCannotObeyPermissions = 125;

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options);

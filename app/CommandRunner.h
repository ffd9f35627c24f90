#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// Exit statuses of the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

class UsageError;

// Tells a command line that the program cannot run: what is wrong, the usage, where to find help,
// on `err`. Returns the exit status for it.
int ReportUsageError(std::string_view program, const UsageError& error, std::ostream& err);

// Puts out what is still held for the two streams and returns the exit status of a run that
// ended with `status`: a failure where it succeeded but what it wrote did not all get out; a line
// on `err` says so when standard output failed.
int FinishOutput(std::string_view program, int status, std::ostream& out, std::ostream& err);

// Runs the command of a command line (IsCommandLine) without a window and without a display:
// one line on `out` for what was done, the program's own message for a failure on `err`, the
// usage on `err` for a command line it cannot run. Returns the exit status.
int RunCommandLine(std::string_view program, std::span<const std::string> arguments,
                   std::ostream& out, std::ostream& err);

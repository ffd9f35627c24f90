#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// Exit statuses of the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the command of a command line (IsCommandLine) without a window and without a display:
// one line on `out` for what was done, the program's own message for a failure on `err`, the
// usage on `err` for a command line it cannot run. Returns the exit status.
int RunCommandLine(std::string_view program, std::span<const std::string> arguments,
                   std::ostream& out, std::ostream& err);

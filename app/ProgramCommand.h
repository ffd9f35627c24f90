#pragma once

#include <optional>

// What the program does with its arguments before any window: it takes "--port DEVICE" for the
// adapter, then runs a command of the command line without a window and without a display.

// Whether a program has a window to open when its arguments ask for no command.
enum class WindowToOpen { none, main };

// Runs the command of the program's arguments (argc and argv as main has them) on the process's
// standard output and error; returns its exit status. With WindowToOpen::main, arguments that are
// the window's (none at all, or the window system's own) give none: the caller opens the window.
// Without a window they are bad usage.
std::optional<int> RunProgramCommand(int argc, char** argv, WindowToOpen window);

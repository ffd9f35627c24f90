#pragma once

#include "app/CommandLine.h"

#include <optional>

// What the program does with its arguments before any window: it takes "--port DEVICE" for the
// adapter, then runs a command of the command line without a window and without a display.

// The window's side of a program that has one, supplied by its dialog framework.
struct ProgramWindow {
    // The window system's own options, which the window takes.
    WindowSystemOptions optionValues;
    // Whether there is a display to open the window on, asked before the window system starts
    // (which would end the process where there is none).
    bool (*hasDisplay)(int argc, char** argv);
};

// Runs the command of the program's arguments (argc and argv as main has them) on the process's
// standard output and error; returns its exit status. With a window, arguments that are the
// window's (none at all, or the window system's own) give none: the caller opens the window;
// where there is no display for it, the program says so and gives status 1. Without a window
// (null) they are bad usage.
std::optional<int> RunProgramCommand(int argc, char** argv, const ProgramWindow* window);

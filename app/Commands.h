#pragma once

#include "app/CommandOptions.h"

// The command line's commands, each the handler of its row in CommandOptions.cpp. Each writes one
// line on the output stream for what was done, or the program's own message for a failure on the
// error stream, and returns the exit status. A servo command first reads the servo as Connect
// does in the window.

int ReadServoIntoFile(const CommandContext& context);
int WriteFileToServo(const CommandContext& context);
int RestoreServoDefaults(const CommandContext& context);
int ShowSettingsFile(const CommandContext& context);
// One line for each USB serial port and each device of the driver library; success when the
// adapter can be opened on one of them.
int ListPorts(const CommandContext& context);
int PrintHelp(const CommandContext& context);
int PrintVersion(const CommandContext& context);

#pragma once

#include <termios.h>

// The POSIX side of Interrupts.h: the handler of SIGINT, SIGTERM and SIGHUP, which also puts back
// the settings of the terminals (serial ports) the program changed, before the process ends with
// the signal. A signal that the process ignores (started under nohup) stays ignored.

namespace platform::interrupts {

// Keeps a terminal's settings to be put back should a signal end the process while it is open;
// returns a slot for ForgetTerminal, or -1 when every slot is taken.
int KeepTerminal(int fd, const termios& settings) noexcept;
void ForgetTerminal(int slot) noexcept;

} // namespace platform::interrupts

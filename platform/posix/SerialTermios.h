#pragma once

#include "platform/SerialPort.h"

#include <termios.h>

// The terminal settings behind a serial line, computed apart from any port so that they can be
// checked as they are: a pseudo-terminal, for one, keeps no parity.

namespace platform {

// Raw bytes both ways, no flow control, modem lines ignored, the receiver on; a read returns as
// soon as one byte is there. Speed and character format are kept.
void MakeRaw(termios& settings);

// Sets speed, data bits, parity and stop bits; false when termios has no value for one of them.
bool ApplyLine(termios& settings, const SerialLine& line);

// The termios speed value of a baud rate; B0 when there is none.
speed_t SpeedOf(std::uint32_t baud);
// The baud rate of a termios speed value; 0 for B0 or an unknown value.
std::uint32_t BaudOf(speed_t speed);

} // namespace platform

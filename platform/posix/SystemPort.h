#pragma once

#include "platform/SerialPort.h"

#include <string>

#include <termios.h>

// The state of one open serial port on a POSIX system, shared by the port's steps
// (posix/SerialPort.cpp) and those that differ by system, such as the latency timer.

namespace platform::serial_system {

struct SystemPort {
    int fd = -1;
    // The name it was opened under, by which the system finds the device behind it.
    std::string name;
    // The terminal's settings as the port had them, put back when it closes (interrupts.h keeps
    // them in this slot for a signal that ends the program meanwhile).
    termios found{};
    int interruptSlot = -1;
};

} // namespace platform::serial_system

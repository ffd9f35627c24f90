#pragma once

#include "platform/SerialPort.h"

#include <string>

// Who stands between the user and a port that could not be opened: the group that owns its device,
// or the program that holds it. What the system shows of them goes into a SerialOpenFailure.

namespace platform::serial_system {

// The group that owns the port's device and whether this user is in it, now or from the next
// login on.
void DescribeAccess(const std::string& name, SerialOpenFailure& failure);

// The first program found that has the port's device open, with its process ID. The system shows
// the user's own programs, not other users'.
void DescribeHolder(const std::string& name, SerialOpenFailure& failure);

} // namespace platform::serial_system

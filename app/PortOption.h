#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line's "--port DEVICE" (CommandOptions.h): the serial port to reach the adapter
// through, instead of the vendor's driver library. It goes with the window and with every servo
// command alike, so it is taken off the arguments before anything else looks at them.

// Takes "--port DEVICE" or "--port=DEVICE" off the arguments (without the program's name) and
// returns the device; nullopt without the option. Throws UsageError when it has no device or is
// given twice.
std::optional<std::string> TakePortOption(std::vector<std::string>& arguments);

// Hands the port to the adapter's link: the program then opens that port and no library.
void UsePortOption(const std::string& device);

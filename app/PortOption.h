#pragma once

#include <optional>
#include <string>

// The command line's "--port DEVICE": the serial port to reach the adapter through, instead of
// the vendor's driver library.

// The device that "--port DEVICE" or "--port=DEVICE" names, the last one given; nullopt without
// the option. Throws std::invalid_argument when the option has no device.
std::optional<std::string> FindPortOption(int argc, const char* const* argv);

// Hands the port to the adapter's link: the program then opens that port and no library.
void UsePortOption(const std::string& device);

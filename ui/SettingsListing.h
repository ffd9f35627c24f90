#pragma once

#include "servo/ServoSettings.h"

#include <string>
#include <vector>

// A settings block as the main window would show it, one line per setting in the window's order,
// "caption: value unit": switches by their checked button's caption, slider values where the
// slider would stand and in the servo's units, in the user's language and speed unit. Speed
// control that is off reads "---". Bytes the window does not show (byte 12, the uninterpreted flag
// bits, the status byte) are not listed.
std::vector<std::string> SettingsAsShown(const ServoSettings& settings);

#pragma once

#include <string>

// The texts of the setting sliders' value boxes, from a slider position, in the servo's units.
// Numbers always use a decimal point, whatever the user's locale.
namespace value_text {

std::string NeutralOffset(int position);      // degrees, with a sign
std::string Speed(int position, bool german); // seconds per 60 degrees, or per 45 when german
std::string DeadBand(int position);           // degrees
std::string Travel(int position);             // percent
std::string Boost(int position);              // microseconds
std::string Damper(int position);             // the position itself
std::string Stretcher(int position);          // percent per degree

// Whether speeds read per 45 degrees: under the thread locale German (Germany) only, whatever the
// language of the texts.
bool SpeedPer45Degrees();
// The speed's unit in the user's language: seconds per 45 degrees, or per 60.
std::string SpeedUnit(bool per45Degrees);

} // namespace value_text

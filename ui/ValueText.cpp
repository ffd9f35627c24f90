/*
 * Turns slider positions into unit texts by integer scaling followed by two-decimal formatting
 * with std::to_chars, which ignores the user's locale.
 */
#include "ValueText.h"

#include "platform/Locale.h"
#include "res/ResourceIds.h"
#include "ui/UserTexts.h"

#include <charconv>
#include <cstdint>

namespace value_text {

namespace {

constexpr platform::LCID kGermanGermany = 1031;

// n / divisor with two decimals, as "%.2f" (or "%+.2f" with forceSign) prints it in the C locale.
std::string Fixed2(std::int32_t n, double divisor, bool forceSign = false) {
    const double value = n / divisor;
    char buffer[64];
    char* begin = buffer;
    // Zero also gets a plus sign, so neutral 0 reads "+0.00".
    if (forceSign && !(value < 0)) {
        *begin++ = '+';
    }
    const auto result =
        std::to_chars(begin, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string NeutralOffset(int position) {
    return Fixed2(position * 25, 100, true);
}

std::string Speed(int position, bool german) {
    if (position == 0) {
        return "--- ";
    }
    const std::int32_t numerator = german ? 900 : 1200;
    // The quotient is truncated before scaling: position 120 gives 1200 / 120 = 10, "0.10"; in
    // German 900 / 120 = 7, "0.07".
    return Fixed2(numerator / position, 100);
}

std::string DeadBand(int position) {
    // Integer arithmetic again: position 2 gives 50 / 16 = 3, shown as "0.03".
    return Fixed2(position * 25 / 16, 100);
}

std::string Travel(int position) {
    // Position 0 reads "50.00" and 250 reads "175.00".
    return Fixed2((position + 100) * 5, 10);
}

std::string Boost(int position) {
    return Fixed2(position * 122, 10);
}

std::string Damper(int position) {
    return std::to_string(position);
}

std::string Stretcher(int position) {
    return Fixed2(position * 128, 100);
}

bool SpeedPer45Degrees() {
    return platform::GetThreadLocale() == kGermanGermany;
}

std::string SpeedUnit(bool per45Degrees) {
    return UserString(per45Degrees ? res::IDS_SPEED_PER_45 : res::IDS_SPEED_PER_60);
}

} // namespace value_text

#pragma once

#include <string>

namespace platform {

// The framework's own prompts of the integer data exchange; English in every language.
inline constexpr unsigned AFX_IDP_PARSE_INT = 61712;       // "Please enter an integer."
inline constexpr unsigned AFX_IDP_PARSE_INT_RANGE = 61714; // "... between %1 and %2."

// The string-table entry with this id in the user's language (ResourceLanguage()), UTF-8;
// "" for an entry that is missing or empty.
std::string LoadStringById(unsigned id);

} // namespace platform

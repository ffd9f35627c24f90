#pragma once

#include "res/ResourceIds.h"

#include <string>

namespace platform {

// The framework's own prompts of the integer data exchange, in the string table beside the rest.
using res::AFX_IDP_PARSE_INT;
using res::AFX_IDP_PARSE_INT_RANGE;

// The string-table entry with this id in the user's language (ResourceLanguage()), UTF-8;
// "" for an entry that is missing or empty.
std::string LoadStringById(unsigned id);

} // namespace platform

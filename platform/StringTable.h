#pragma once

#include "res/ResourceIds.h"

#include <string>

namespace platform {

// The framework's own texts, in the string table beside the rest.
using res::AFX_IDP_FAILED_TO_LAUNCH_HELP;
using res::AFX_IDP_PARSE_INT;
using res::AFX_IDP_PARSE_INT_RANGE;

// The string-table entry with this id in the user's language (ResourceLanguage()), UTF-8;
// "" for an entry that is missing or empty.
std::string LoadStringById(unsigned id);

} // namespace platform

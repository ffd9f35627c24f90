#pragma once

#include "res/Language.h"
#include "res/ResourceIds.h"

#include <string>

// The language the user reads, in which every window, menu and string is shown, and the string
// table in it.

namespace framework {

// The framework's own texts, in the string table beside the rest.
using res::AFX_IDP_FAILED_TO_LAUNCH_HELP;
using res::AFX_IDP_PARSE_INT;
using res::AFX_IDP_PARSE_INT_RANGE;

// The resources' language for the user's interface language (platform::GetThreadUILanguage).
res::Language UserLanguage();

// The string-table entry with this id in the user's language, UTF-8; "" for an entry that is
// missing or empty.
std::string LoadStringById(unsigned id);

} // namespace framework

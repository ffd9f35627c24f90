#include "StringTable.h"

#include "ResourceLookup.h"

namespace platform {

std::string LoadStringById(unsigned id) {
    // The framework's own prompts exist in English only and serve every language.
    switch (id) {
    case AFX_IDP_PARSE_INT:
        return "Please enter an integer.";
    case AFX_IDP_PARSE_INT_RANGE:
        return "Please enter an integer between %1 and %2.";
    default:
        break;
    }
    const res::StringEntry* entry = FindString(id);
    return entry == nullptr ? std::string() : TextIn(entry->text, ResourceLanguage());
}

} // namespace platform

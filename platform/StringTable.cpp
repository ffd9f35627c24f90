/*
 * Loads a string-table entry in ResourceLanguage(), giving "" when no entry has the id.
 */
#include "StringTable.h"

#include "ResourceLookup.h"

namespace platform {

std::string LoadStringById(unsigned id) {
    const res::StringEntry* entry = FindString(id);
    return entry == nullptr ? std::string() : TextIn(entry->text, ResourceLanguage());
}

} // namespace platform

/*
 * Maps the thread's UI language to a resource language on each call and looks up string-table
 * entries in it.
 */
#include "StringTable.h"

#include "platform/Locale.h"
#include "res/ResourceLookup.h"

namespace framework {

res::Language UserLanguage() {
    return res::LanguageOfId(platform::GetThreadUILanguage());
}

std::string LoadStringById(unsigned id) {
    return res::StringIn(id, UserLanguage());
}

} // namespace framework

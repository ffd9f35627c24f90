#include "UserTexts.h"

#include "platform/Locale.h"
#include "res/ResourceLookup.h"

res::Language UserLanguage() {
    return res::LanguageOfId(platform::GetThreadUILanguage());
}

std::string UserString(unsigned id) {
    return res::StringIn(id, UserLanguage());
}

#include "UserTexts.h"

#include "platform/Locale.h"
#include "res/ResourceLookup.h"

res::Language UserLanguage() {
    return res::LanguageOfId(platform::GetThreadUILanguage());
}

std::string UserString(unsigned id) {
    return res::StringIn(id, UserLanguage());
}

std::string UserString(unsigned id, const std::vector<std::string>& values) {
    std::string text = UserString(id);
    // From the last, so that %1 does not take the front of %10.
    for (std::size_t i = values.size(); i-- > 0;) {
        const std::string mark = "%" + std::to_string(i + 1);
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

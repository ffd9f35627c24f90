/*
 * Resolves string-table texts in the thread's interface language and fills numbered placeholders.
 */
#include "UserTexts.h"

#include "platform/Locale.h"
#include "res/ResourceLookup.h"

res::Language UserLanguage() {
    return res::LanguageOfId(platform::GetThreadUILanguage());
}

std::string UserString(unsigned id) {
    return res::StringIn(id, UserLanguage());
}

std::string UserString(unsigned id, std::initializer_list<std::string_view> values) {
    const std::string text = UserString(id);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Only a single digit is read: "%10" gives the first value then "0", and "%3" with two
        // values, or a trailing "%", stays as written.
        if (text[i] == '%' && next >= '1' && static_cast<std::size_t>(next - '1') < values.size()) {
            result += values.begin()[next - '1'];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

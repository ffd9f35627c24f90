#pragma once

#include <cstdint>

// The languages in which the resources exist, and which of them a language identifier reads.

namespace res {

enum class Language { English, German, Japanese };

// The resources' language for a Windows language identifier (1031 German, 3079 German of Austria,
// 1041 Japanese), as a resource is chosen on Windows: by the primary language alone. Any language
// without resources of its own reads English.
constexpr Language LanguageOfId(std::uint16_t languageId) {
    constexpr std::uint16_t kPrimaryMask = 0x3FF;
    switch (languageId & kPrimaryMask) {
    case 0x07:
        return Language::German;
    case 0x11:
        return Language::Japanese;
    default:
        return Language::English;
    }
}

// The language's two-letter code ("en", "de", "ja"), as file names and translations carry it.
constexpr const char* LanguageCode(Language language) {
    switch (language) {
    case Language::German:
        return "de";
    case Language::Japanese:
        return "ja";
    case Language::English:
        break;
    }
    return "en";
}

} // namespace res

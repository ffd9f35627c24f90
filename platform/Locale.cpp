#include "Locale.h"

#include <string_view>

namespace platform {

namespace {

struct LocaleEntry {
    std::string_view name;
    LCID id;
};

// Language and territory as POSIX writes them, with the Windows identifier of each.
constexpr LocaleEntry kLocales[] = {
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081},  {"en_CA", 4105}, {"en_NZ", 5129},
    {"en_IE", 6153}, {"en_ZA", 7177}, {"en_IN", 16393}, {"de_DE", 1031}, {"de_CH", 2055},
    {"de_AT", 3079}, {"de_LU", 4103}, {"de_LI", 5127},  {"ja_JP", 1041}, {"fr_FR", 1036},
    {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108},  {"it_IT", 1040}, {"es_ES", 3082},
    {"es_MX", 2058}, {"nl_NL", 1043}, {"nl_BE", 2067},  {"pt_BR", 1046}, {"pt_PT", 2070},
    {"sv_SE", 1053}, {"da_DK", 1030}, {"nb_NO", 1044},  {"fi_FI", 1035}, {"pl_PL", 1045},
    {"cs_CZ", 1029}, {"hu_HU", 1038}, {"ru_RU", 1049},  {"tr_TR", 1055}, {"zh_CN", 2052},
    {"zh_TW", 1028}, {"ko_KR", 1042},
};

// A language alone, without territory, maps to its main country.
constexpr LocaleEntry kLanguages[] = {
    {"en", 1033}, {"de", 1031}, {"ja", 1041}, {"fr", 1036}, {"it", 1040},
    {"es", 3082}, {"nl", 1043}, {"pt", 2070}, {"sv", 1053}, {"da", 1030},
    {"nb", 1044}, {"fi", 1035}, {"pl", 1045}, {"cs", 1029}, {"hu", 1038},
    {"ru", 1049}, {"tr", 1055}, {"zh", 2052}, {"ko", 1042},
};

constexpr LCID kEnglishUs = 1033;
// What Windows gives a locale that has no identifier of its own.
constexpr LCID kCustomUnspecified = 4096;

// The name without ".codeset" and "@modifier".
std::string_view LanguageAndTerritory(const char* name) {
    const std::string_view text(name);
    return text.substr(0, text.find_first_of(".@"));
}

// The main identifier of the name's language; 0 when the language is not known.
LCID LanguageId(std::string_view text) {
    const std::string_view language = text.substr(0, text.find('_'));
    for (const auto& entry : kLanguages) {
        if (entry.name == language) {
            return entry.id;
        }
    }
    return 0;
}

} // namespace

LCID LocaleIdFromPosixName(const char* name) {
    if (name == nullptr) {
        return kEnglishUs;
    }
    const std::string_view text = LanguageAndTerritory(name);
    for (const auto& entry : kLocales) {
        if (entry.name == text) {
            return entry.id;
        }
    }
    const LCID language = LanguageId(text);
    if (language == 0) {
        return kEnglishUs;
    }
    // A territory without an identifier must not pass for the language's main country: de_BE
    // is not Germany.
    return text.find('_') == std::string_view::npos ? language : kCustomUnspecified;
}

LANGID LanguageIdFromPosixName(const char* name) {
    const LCID locale = LocaleIdFromPosixName(name);
    if (locale != kCustomUnspecified) {
        return static_cast<LANGID>(locale);
    }
    // The language is what the interface needs: de_BE reads German.
    return static_cast<LANGID>(LanguageId(LanguageAndTerritory(name)));
}

} // namespace platform

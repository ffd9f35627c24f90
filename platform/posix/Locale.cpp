#include "platform/Locale.h"

#include <cstdlib>
#include <cstring>
#include <string>

// The locale comes from the POSIX locale environment of the process.

namespace platform {

namespace {

const char* EnvironmentLocale(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
}

thread_local LCID threadLocale = 0;
thread_local LANGID threadUiLanguage = 0;

} // namespace

LCID GetThreadLocale() {
    if (threadLocale != 0) {
        return threadLocale;
    }
    return LocaleIdFromPosixName(EnvironmentLocale("LC_CTYPE"));
}

void SetThreadLocale(LCID locale) {
    threadLocale = locale;
}

LANGID GetThreadUILanguage() {
    if (threadUiLanguage != 0) {
        return threadUiLanguage;
    }
    // LANGUAGE is the user's list of preferred message languages; its first entry counts.
    const char* preferred = std::getenv("LANGUAGE");
    if (preferred != nullptr && *preferred != '\0' && std::getenv("LC_ALL") == nullptr) {
        const std::string first(preferred, std::strcspn(preferred, ":"));
        return LanguageIdFromPosixName(first.c_str());
    }
    return LanguageIdFromPosixName(EnvironmentLocale("LC_MESSAGES"));
}

LANGID SetThreadUILanguage(LANGID language) {
    threadUiLanguage = language;
    return GetThreadUILanguage();
}

} // namespace platform

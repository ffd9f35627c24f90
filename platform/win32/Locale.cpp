#include "platform/Locale.h"

#include "WindowsApi.h"

// The locale is the system's: the thread's locale and the user's interface language.

namespace platform {

namespace {

thread_local LANGID threadUiLanguage = 0;

} // namespace

LCID GetThreadLocale() {
    return ::GetThreadLocale();
}

void SetThreadLocale(LCID locale) {
    // A new thread starts with the user's locale, so that is what undoing the choice goes back to.
    ::SetThreadLocale(locale != 0 ? locale : ::GetUserDefaultLCID());
}

LANGID GetThreadUILanguage() {
    return threadUiLanguage != 0 ? threadUiLanguage : ::GetUserDefaultUILanguage();
}

LANGID SetThreadUILanguage(LANGID language) {
    threadUiLanguage = language;
    return GetThreadUILanguage();
}

} // namespace platform

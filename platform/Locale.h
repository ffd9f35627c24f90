#pragma once

#include <cstdint>

// Locale identifiers with the meaning of the Windows calls of the same names. On Windows they are
// the system's own; elsewhere they are mapped from the POSIX locale of the process.

namespace platform {

using LCID = std::uint32_t;
using LANGID = std::uint16_t;

// The locale identifier of a POSIX locale name such as "de_DE.UTF-8" (1031) or "de_AT" (3079); a
// language alone gives its main country ("de": 1031); a known language in a territory without an
// identifier gives 4096, custom and unspecified ("de_BE"); 1033 (English, United States) for
// "C", "POSIX", an empty name and languages it does not know.
LCID LocaleIdFromPosixName(const char* name);
// The language identifier of the same names for the user interface: the locale's, or for a
// territory without one, its language's main one ("de_BE": 1031).
LANGID LanguageIdFromPosixName(const char* name);

// The calling thread's locale: the one set with SetThreadLocale, else the user's locale (the
// process's locale environment on POSIX). SetThreadLocale(0) undoes the choice.
LCID GetThreadLocale();
void SetThreadLocale(LCID locale);

// The language the user reads, the user's interface language (the messages locale on POSIX),
// unless SetThreadUILanguage has chosen one for the calling thread (0 undoes that choice).
LANGID GetThreadUILanguage();
LANGID SetThreadUILanguage(LANGID language);

} // namespace platform

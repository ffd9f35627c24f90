#pragma once

#include "platform/Locale.h"

// Runs a test in one user-interface language and restores the user's own afterwards.
class LanguageScope {
public:
    explicit LanguageScope(platform::LANGID language) { platform::SetThreadUILanguage(language); }
    ~LanguageScope() { platform::SetThreadUILanguage(0); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

inline constexpr platform::LANGID kEnglish = 1033;
inline constexpr platform::LANGID kGerman = 1031;
inline constexpr platform::LANGID kJapanese = 1041;
inline constexpr platform::LANGID kFrench = 1036;

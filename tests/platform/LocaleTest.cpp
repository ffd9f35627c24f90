/*
 * Checks how POSIX locale names map to numeric locale and interface-language identifiers. It also
 * checks how the thread's locale and interface language follow LC_ALL until a non-zero choice
 * overrides them, and how a choice of 0 undoes that. The table test covers the name mapping. The
 * other tests set and restore the per-thread choices, and each ends with 0 so that later tests see
 * the environment again.
 */
#include "platform/Locale.h"
#include "res/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

// One table row: a POSIX locale name and the LCID that LocaleIdFromPosixName must give for it.
struct LocaleCase {
    const char* posix;
    LCID id;
};

class LocaleIdTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleIdTest, MapsPosixNames) {
    EXPECT_EQ(LocaleIdFromPosixName(GetParam().posix), GetParam().id) << GetParam().posix;
}

// Encoding (.UTF-8) and modifier (@euro) suffixes are ignored, and a bare language such as de
// takes the territory that gives 1031. C, POSIX, the empty name and unknown names all give 1033. A
// known language paired with a territory that has no identifier, such as de_BE, de_IT or ja_US,
// gives 4096.
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleIdTest,
    ::testing::Values(LocaleCase{"de_DE", 1031}, LocaleCase{"de_DE.UTF-8", 1031},
                      LocaleCase{"de_DE@euro", 1031}, LocaleCase{"de_AT", 3079},
                      LocaleCase{"de_CH.UTF-8", 2055}, LocaleCase{"ja_JP.UTF-8", 1041},
                      LocaleCase{"en_US", 1033}, LocaleCase{"en_GB.UTF-8", 2057},
                      LocaleCase{"fr_FR", 1036}, LocaleCase{"de", 1031}, LocaleCase{"C", 1033},
                      LocaleCase{"POSIX", 1033}, LocaleCase{"", 1033}, LocaleCase{"xx_YY", 1033},
                      LocaleCase{"de_BE.UTF-8", 4096}, LocaleCase{"de_IT", 4096},
                      LocaleCase{"ja_US", 4096}));

// The interface keeps the language of a territory that has no locale identifier.
TEST(Locale, InterfaceLanguageOfATerritoryWithoutIdentifierIsItsLanguage) {
    // Unlike the locale, the interface language of de_BE falls back to the language's own 1031
    // rather than 4096, while de_AT keeps its 3079.
    EXPECT_EQ(LanguageIdFromPosixName("de_BE.UTF-8"), 1031u);
    EXPECT_EQ(LanguageIdFromPosixName("ja_US"), 1041u);
    EXPECT_EQ(LanguageIdFromPosixName("de_AT"), 3079u);
    EXPECT_EQ(LanguageIdFromPosixName("xx_YY"), 1033u);
}

TEST(Locale, EnvironmentOfATerritoryWithoutIdentifierGivesItsLanguage) {
#if defined(_WIN32)
    GTEST_SKIP() << "On Windows the locale and the interface language come from the user's "
                    "settings, not from the environment";
#else
    setenv("LC_ALL", "de_BE.UTF-8", 1);
    EXPECT_EQ(res::LanguageOfId(GetThreadUILanguage()), res::Language::German);
    EXPECT_EQ(GetThreadLocale(), 4096u) << "and the speed reads per 60 degrees";
    unsetenv("LC_ALL");
#endif
}

TEST(Locale, ThreadLocaleFollowsTheEnvironmentUnlessSet) {
#if defined(_WIN32)
    GTEST_SKIP() << "On Windows the thread's locale comes from the user's settings, not from the "
                    "environment";
#else
    setenv("LC_ALL", "de_AT.UTF-8", 1);
    // Passing 0 drops any earlier choice, so the locale is read from LC_ALL: de_AT.UTF-8 gives
    // 3079.
    SetThreadLocale(0);
    EXPECT_EQ(GetThreadLocale(), 3079u);
    SetThreadLocale(1031);
    EXPECT_EQ(GetThreadLocale(), 1031u);
    SetThreadLocale(0);
    unsetenv("LC_ALL");
#endif
}

TEST(Locale, ThreadLocaleIsTheChosenOneUntilTheChoiceIsUndone) {
    const LCID before = GetThreadLocale();
    // Picks a value that differs from the current one, so the check can only pass if the set took
    // effect.
    const LCID chosen = before == 1041 ? 3079 : 1041;
    SetThreadLocale(chosen);
    EXPECT_EQ(GetThreadLocale(), chosen);
    SetThreadLocale(0);
    EXPECT_EQ(GetThreadLocale(), before);
}

TEST(Locale, InterfaceLanguageIsTheChosenOneUntilTheChoiceIsUndone) {
    const LANGID before = GetThreadUILanguage();
    const LANGID chosen = before == 1031 ? 1041 : 1031;
    // SetThreadUILanguage returns the language now in effect; given 0, it drops the choice and
    // returns the one from before.
    EXPECT_EQ(SetThreadUILanguage(chosen), chosen);
    EXPECT_EQ(GetThreadUILanguage(), chosen);
    EXPECT_EQ(SetThreadUILanguage(0), before);
}

} // namespace

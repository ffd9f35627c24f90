/*
 * Lists nine cases, the three dialog templates each in English, German and Japanese, as one gtest
 * parameter table; PrintTo and DialogCaseName show and name every case by its name field.
 */
#pragma once

// Every dialog template in every language it is shown in, for the tests that look at each.

#include "res/ResourceIds.h"
#include "support/LanguageScope.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

// name becomes both the printed value and the test name suffix, so it must be unique and use only
// letters, digits and underscores.
struct DialogCase {
    unsigned templateId;
    platform::LANGID language;
    const char* name;
};

// Makes gtest messages show the short name rather than the struct's raw bytes.
inline void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

inline auto EveryDialogAndLanguage() {
    return ::testing::Values(DialogCase{res::IDD_TARNWICK_DIALOG, kEnglish, "main_en"},
                             DialogCase{res::IDD_TARNWICK_DIALOG, kGerman, "main_de"},
                             DialogCase{res::IDD_TARNWICK_DIALOG, kJapanese, "main_ja"},
                             DialogCase{res::IDD_ID_INPUT, kEnglish, "connect_en"},
                             DialogCase{res::IDD_ID_INPUT, kGerman, "connect_de"},
                             DialogCase{res::IDD_ID_INPUT, kJapanese, "connect_ja"},
                             DialogCase{res::IDD_ABOUTBOX, kEnglish, "about_en"},
                             DialogCase{res::IDD_ABOUTBOX, kGerman, "about_de"},
                             DialogCase{res::IDD_ABOUTBOX, kJapanese, "about_ja"});
}

inline std::string DialogCaseName(const ::testing::TestParamInfo<DialogCase>& info) {
    return info.param.name;
}

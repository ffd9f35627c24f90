// Strings by id in each language, English for everybody else, and the framework's prompts.

#include "res/ResourceIds.h"
#include "res/ResourceLookup.h"
#include "res/Resources.h"
#include "support/LanguageScope.h"

#include <set>

#include <gtest/gtest.h>

namespace {

// One row holds a Windows language id, a string id and the exact text expected for that pair.
struct StringCase {
    platform::LANGID language;
    unsigned id;
    const char* text;
};

// Names each row in failure output by id and language instead of a raw byte dump.
void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.id << " in " << c.language;
}

class StringTableTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTableTest, TheEntryInTheLanguageExactly) {
    const StringCase& c = GetParam();
    // The language id is first reduced to one of the three resource languages, so the rows also
    // check that fallback. For example, 3079 reads German and kFrench reads English.
    EXPECT_EQ(res::StringIn(c.id, res::LanguageOfId(c.language)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StringTableTest,
    ::testing::Values(
        StringCase{kEnglish, 110, "Version information Orvane Tarnwick(&A)..."},
        StringCase{kGerman, 110, "Info(&A)..."},
        StringCase{kJapanese, 110, "バージョン情報 Orvane Tarnwick(&A)..."},
        StringCase{kEnglish, 115, "The file "}, StringCase{kGerman, 115, "Die Datei"},
        StringCase{kJapanese, 115, "指定したファイル "},
        StringCase{kEnglish, 116, " already exist. May I overwrite the file?"},
        StringCase{kGerman, 116, "ist bereits vorhanden! Überschreiben?"},
        StringCase{kJapanese, 116, " は既に存在します。上書きしても宜しいでしょうか?"},
        StringCase{kGerman, 122, "KeineTreibersoftware für Dovan Einheit installiert."},
        StringCase{kEnglish, 125, "Orvane servo files (*.srv)"},
        StringCase{kGerman, 125, "*.srv (Orvane Servo Dateien)"},
        StringCase{kJapanese, 125, "Orvane サーボ設定ファイル(*.srv)"},
        StringCase{kJapanese, 126, "srv"}, StringCase{kEnglish, 131, "The writing suceeded."},
        StringCase{kGerman, 118, "Kann datei nicht speichern."},
        // Anyone else reads English.
        StringCase{kFrench, 112, "Error"},
        StringCase{kFrench, 116, " already exist. May I overwrite the file?"},
        StringCase{3079, 112, "Fehler"}, // German, Austria
        // Missing entries are empty.
        StringCase{kEnglish, 121, ""}, StringCase{kGerman, 128, ""}, StringCase{kJapanese, 0, ""},
        // The framework's prompts, in every language.
        StringCase{kEnglish, res::AFX_IDP_PARSE_INT, "Please enter an integer."},
        StringCase{kGerman, res::AFX_IDP_PARSE_INT, "Geben Sie eine ganze Zahl ein."},
        StringCase{kJapanese, res::AFX_IDP_PARSE_INT_RANGE,
                   "%1 から %2 までの整数を入力してください。"},
        StringCase{kFrench, res::AFX_IDP_PARSE_INT_RANGE,
                   "Please enter an integer between %1 and %2."}));

// The ids the program shows must equal the table's ids exactly. Adding or removing a string
// therefore means changing this list or one of the ranges.
TEST(StringTableContentTest, EveryEntryTheSystemShowsExistsInAllThreeLanguages) {
    std::set<unsigned> shown = {110, 111, 112, 113, 114, 115,   116,   117,  118,
                                119, 120, 122, 123, 124, 125,   126,   127,  130,
                                131, 140, 141, 142, 143, 61703, 61712, 61714};
    // The command line's own texts and its options' lines in the help.
    for (unsigned id = res::IDS_CLI_UNRECOGNIZED_OPTION; id <= res::IDS_CLI_OUTPUT_FAILED; ++id) {
        // The ranges assume the ids between each first and last constant are contiguous, and every
        // id inside a range must exist in the table.
        shown.insert(id);
    }
    for (unsigned id = res::IDS_CLI_HELP_READ; id <= res::IDS_CLI_HELP_LIST_PORTS; ++id) {
        shown.insert(id);
    }
    // Why the adapter could not be reached, and the search among several adapters.
    for (unsigned id = res::IDS_NO_PERMISSION_NOT_MEMBER; id <= res::IDS_NO_PORTS; ++id) {
        shown.insert(id);
    }
    std::set<unsigned> present;
    for (const res::StringEntry& entry : res::strings) {
        // Each id may appear once; a duplicate is reported, but the scan goes on.
        EXPECT_TRUE(present.insert(entry.id).second) << "entry " << entry.id << " twice";
        for (const char* text : {entry.text.en, entry.text.de, entry.text.ja}) {
            // A null text ends the test here because it is dereferenced on the next line; an empty
            // text is an ordinary failure.
            ASSERT_NE(text, nullptr) << "entry " << entry.id;
            EXPECT_NE(*text, '\0') << "entry " << entry.id;
        }
    }
    EXPECT_EQ(present, shown);
    for (platform::LANGID id : {kEnglish, kGerman, kJapanese}) {
        for (unsigned entry : shown) {
            // Beyond the raw table, the lookup path itself must return text for each shown id in
            // each language.
            EXPECT_FALSE(res::StringIn(entry, res::LanguageOfId(id)).empty())
                << entry << " in " << id;
        }
    }
}

TEST(StringTableContentTest, TheLanguagesDifferWhereTheyAreTranslated) {
    int differing = 0;
    for (const res::StringEntry& entry : res::strings) {
        // The English text is made a std::string, so contents are compared, not pointers. Each
        // entry adds 0, 1 or 2 to the count.
        differing += std::string(entry.text.en) != entry.text.de ? 1 : 0;
        differing += std::string(entry.text.en) != entry.text.ja ? 1 : 0;
    }
    // The expected count is 2 × (25 + 30 + 18) = 146 differing pairs. An entry whose German or
    // Japanese equals its English lowers the count by one per language.
    EXPECT_EQ(differing, 2 * (25 + 30 + 18)) << "only 126 \"srv\" is the same in all three";
}

} // namespace

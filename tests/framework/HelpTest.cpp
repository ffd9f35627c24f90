// Which file of the user guide F1 opens: the interface's language from the first folder that has a
// guide, English where that folder lacks the language.

#include "framework/Help.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using res::Language;

namespace {

struct GuideCase {
    const char* name;
    // An entry ending in '/' is made as a folder instead of a file.
    std::vector<std::string> files; // relative to the test's folder
    res::Language language;
    std::string found; // relative; empty: none
};

void PrintTo(const GuideCase& c, std::ostream* os) {
    *os << c.name;
}

class FindGuideTest : public ::testing::TestWithParam<GuideCase> {
protected:
    // Earlier leftovers are removed before the two search folders are made, so every case starts
    // with beside and installed both empty.
    void SetUp() override {
        folder = TestFolder("tarnwick-guide-test");
        fs::remove_all(folder);
        fs::create_directories(folder / "beside");
        fs::create_directories(folder / "installed");
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// Creates the listed paths, then searches beside before installed; the result must be the full
// path of the expected file, or an empty path.
TEST_P(FindGuideTest, TakesTheLanguageFromTheFirstFolderThatHasAGuide) {
    const GuideCase& c = GetParam();
    for (const std::string& file : c.files) {
        if (file.back() == '/') {
            fs::create_directories(folder / file); // a folder where a file is looked for
        } else {
            // Only the file's existence matters; the content is a token page.
            std::ofstream(folder / file) << "<html></html>";
        }
    }
    const fs::path found =
        framework::FindGuide({folder / "beside", folder / "installed"}, c.language);
    EXPECT_EQ(found, c.found.empty() ? fs::path() : folder / c.found);
}

// For example, in EnglishStandsInForAMissingLanguage beside holds only en.html while Japanese is
// asked for; beside is the first folder with a guide, so its English file wins over
// installed/ja.html.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindGuideTest,
    ::testing::Values(GuideCase{"German",
                                {"beside/en.html", "beside/de.html"},
                                res::Language::German,
                                "beside/de.html"},
                      GuideCase{"Japanese",
                                {"installed/ja.html", "installed/en.html"},
                                res::Language::Japanese,
                                "installed/ja.html"},
                      GuideCase{"EnglishStandsInForAMissingLanguage",
                                {"beside/en.html", "installed/ja.html"},
                                res::Language::Japanese,
                                "beside/en.html"},
                      GuideCase{"TheFirstFolderWithAGuideWins",
                                {"beside/en.html", "installed/de.html"},
                                res::Language::German,
                                "beside/en.html"},
                      GuideCase{"AnEmptyFolderIsPassedOver",
                                {"installed/de.html"},
                                res::Language::German,
                                "installed/de.html"},
                      GuideCase{"AFolderIsNoGuide", {"beside/de.html/"}, res::Language::German, ""},
                      GuideCase{"NoGuideAnywhere", {}, res::Language::English, ""}),
    [](const ::testing::TestParamInfo<GuideCase>& param) { return std::string(param.param.name); });

} // namespace

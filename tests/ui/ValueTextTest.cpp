/*
 * Checks the strings that value_text's formatters make from raw setting positions, one table row
 * per position, and that the decimal point survives a German locale. Each formatter turns an int
 * into a std::string, so one std::function can hold any of them. Speed takes an extra flag, so two
 * lambdas fix it to fit.
 */
#include "ui/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace {

// setting and position only label the case in failure messages; format turns position into text,
// and text is the exact string expected.
struct TextCase {
    const char* setting;
    std::function<std::string(int)> format;
    int position;
    const char* text;
    friend std::ostream& operator<<(std::ostream& out, const TextCase& c) {
        return out << c.setting << " at " << c.position;
    }
};

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, ShowsTheValueInTheServosUnit) {
    EXPECT_EQ(GetParam().format(GetParam().position), GetParam().text);
}

const auto speed60 = [](int p) { return value_text::Speed(p, false); };
const auto speed45 = [](int p) { return value_text::Speed(p, true); };

// Traced scales: neutral is 0.25 per step with the sign always shown (-120 gives -30.00). speed60
// is 12 over the position (7 gives 1.71), and 0 gives "--- ". speed45 is 9 at 1. Dead band is 1/64
// per step (100 gives 1.56). Travel is 50 plus 0.5 per step, boost 12.2 per step (82 gives
// 1000.40), stretcher 1.28 per step, and damper the bare integer.
INSTANTIATE_TEST_SUITE_P(
    Settings, ValueTextTest,
    ::testing::Values(TextCase{"neutral", value_text::NeutralOffset, -120, "-30.00"},
                      TextCase{"neutral", value_text::NeutralOffset, -1, "-0.25"},
                      TextCase{"neutral", value_text::NeutralOffset, 0, "+0.00"},
                      TextCase{"neutral", value_text::NeutralOffset, 1, "+0.25"},
                      TextCase{"neutral", value_text::NeutralOffset, 120, "+30.00"},
                      TextCase{"speed", speed60, 1, "12.00"}, TextCase{"speed", speed60, 7, "1.71"},
                      TextCase{"speed", speed60, 120, "0.10"},
                      TextCase{"speed", speed60, 0, "--- "},
                      TextCase{"speed45", speed45, 1, "9.00"},
                      TextCase{"speed45", speed45, 7, "1.28"},
                      TextCase{"speed45", speed45, 120, "0.07"},
                      TextCase{"deadBand", value_text::DeadBand, 2, "0.03"},
                      TextCase{"deadBand", value_text::DeadBand, 100, "1.56"},
                      TextCase{"deadBand", value_text::DeadBand, 255, "3.98"},
                      TextCase{"travel", value_text::Travel, 0, "50.00"},
                      TextCase{"travel", value_text::Travel, 1, "50.50"},
                      TextCase{"travel", value_text::Travel, 100, "100.00"},
                      TextCase{"travel", value_text::Travel, 250, "175.00"},
                      TextCase{"boost", value_text::Boost, 0, "0.00"},
                      TextCase{"boost", value_text::Boost, 1, "12.20"},
                      TextCase{"boost", value_text::Boost, 82, "1000.40"},
                      TextCase{"damper", value_text::Damper, 0, "0"},
                      TextCase{"damper", value_text::Damper, 50, "50"},
                      TextCase{"stretcher", value_text::Stretcher, 1, "1.28"},
                      TextCase{"stretcher", value_text::Stretcher, 39, "49.92"}));

// A German user's locale writes decimal commas; the value boxes keep their decimal point.
TEST(ValueText, DecimalPointWhateverTheLocale) {
    // Its name on POSIX systems, and on Windows.
    const char* german = nullptr;
    // std::setlocale returns nullptr for a name it does not know, so the first accepted name wins
    // and the second is then not tried.
    for (const char* name : {"de_DE.UTF-8", "German_Germany.1252"}) {
        if (german == nullptr) {
            german = std::setlocale(LC_ALL, name);
        }
    }
    if (german == nullptr) {
        GTEST_SKIP() << "the German locale is not installed here";
    }
    EXPECT_EQ(value_text::Speed(7, false), "1.71");
    EXPECT_EQ(value_text::NeutralOffset(-1), "-0.25");
    // Restores the C locale so later tests in the process do not format under the German one; the
    // EXPECTs above do not abort, so this is reached even when they fail.
    std::setlocale(LC_ALL, "C");
}

} // namespace

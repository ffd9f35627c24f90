// The command line's parts that no process run shows on its own: which arguments still open the
// window, and the edges of the ID and of the option forms.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, ArgumentsWithoutDoubleDashStayTheWindows) {
    EXPECT_FALSE(IsCommandLine(Arguments{}));
    // Qt's own options, as the window has always taken them.
    EXPECT_FALSE(IsCommandLine(Arguments{"-platform", "offscreen"}));
    EXPECT_FALSE(IsCommandLine(Arguments{"settings.srv"}));
    EXPECT_TRUE(IsCommandLine(Arguments{"--help"}));
    EXPECT_TRUE(IsCommandLine(Arguments{"-platform", "offscreen", "--show", "a.srv"}));
    EXPECT_TRUE(IsCommandLine(Arguments{"--"}));
}

struct IdCase {
    const char* text;
    std::optional<ServoId> id;
};

class ServoIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(ServoIdTest, TakesTwoDecimalsInTheirRanges) {
    const auto id = ParseServoId(GetParam().text);
    ASSERT_EQ(id.has_value(), GetParam().id.has_value());
    if (id) {
        EXPECT_EQ(id->idByte, GetParam().id->idByte);
        EXPECT_EQ(id->idWord, GetParam().id->idWord);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ids, ServoIdTest,
    ::testing::Values(IdCase{"0,0", ServoId{0, 0}}, IdCase{"255,65535", ServoId{255, 65535}},
                      IdCase{"007,0515", ServoId{7, 515}}, IdCase{"256,0", std::nullopt},
                      IdCase{"0,65536", std::nullopt}, IdCase{"+1,2", std::nullopt},
                      IdCase{"-1,2", std::nullopt}, IdCase{"1,-2", std::nullopt},
                      IdCase{" 1,2", std::nullopt}, IdCase{"1,2 ", std::nullopt},
                      IdCase{"1,,2", std::nullopt}, IdCase{",", std::nullopt},
                      IdCase{"1,2,3", std::nullopt}, IdCase{"0x1,2", std::nullopt},
                      IdCase{"18446744073709551617,1", std::nullopt}, IdCase{"", std::nullopt}));

TEST(CommandLine, ValueAfterEqualsOrAsTheNextArgument) {
    EXPECT_EQ(ParseCommandLine(Arguments{"--read=a.srv"}).file, "a.srv");
    EXPECT_EQ(ParseCommandLine(Arguments{"--read", "a.srv"}).file, "a.srv");
    // Everything after the first '=' is the value; a lone dash is a name like any other.
    EXPECT_EQ(ParseCommandLine(Arguments{"--write=a=b.srv"}).file, "a=b.srv");
    EXPECT_EQ(ParseCommandLine(Arguments{"--show", "-"}).file, "-");
    EXPECT_THROW(ParseCommandLine(Arguments{"--read="}), UsageError);

    const CommandLine line = ParseCommandLine(Arguments{"--defaults", "--id", "3,515"});
    EXPECT_EQ(line.command, Command::defaults);
    ASSERT_TRUE(line.Id().has_value());
    EXPECT_EQ(line.Id()->idByte, 3);
    EXPECT_EQ(line.Id()->idWord, 515);
    EXPECT_FALSE(ParseCommandLine(Arguments{"--defaults"}).Id().has_value());
}

TEST(CommandLine, AnOptionTwiceIsRefused) {
    EXPECT_THROW(ParseCommandLine(Arguments{"--id", "1,0", "--id", "1,0", "--defaults"}),
                 UsageError);
    EXPECT_THROW(ParseCommandLine(Arguments{"--defaults", "--defaults"}), UsageError);
}

} // namespace

// The command line's parts that no process run shows on its own: which arguments still open the
// window, and the edges of the ID and of the option forms.

#include "app/CommandLine.h"
#include "app/PortOption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

struct RouteCase {
    Arguments arguments;
    bool commandLine;                          // false: the window's
    std::optional<std::string_view> command{}; // the command's name; none: bad usage
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    for (const std::string& a : c.arguments) {
        *os << "[" << a << "]";
    }
}

// A window system's own options, as Qt has "-platform NAME" and "-reverse".
int WindowOptions(std::string_view argument) {
    return argument == "-platform" ? 1 : argument == "-reverse" ? 0 : -1;
}

class RouteTest : public ::testing::TestWithParam<RouteCase> {};

// Who takes the arguments, and what the command line makes of those it takes.
TEST_P(RouteTest, WindowOrCommand) {
    const RouteCase& c = GetParam();
    ASSERT_EQ(IsCommandLine(c.arguments, WindowOptions), c.commandLine);
    // Without a window, every argument is the command line's.
    EXPECT_EQ(IsCommandLine(c.arguments, nullptr), !c.arguments.empty());
    if (!c.commandLine) {
        return;
    }
    if (c.command) {
        EXPECT_EQ(ParseCommandLine(c.arguments).command->name, *c.command);
    } else {
        EXPECT_THROW(ParseCommandLine(c.arguments), UsageError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RouteTest,
    ::testing::Values(
        RouteCase{{}, false},
        // Qt's own options, as the window has always taken them.
        RouteCase{{"-platform", "offscreen"}, false}, RouteCase{{"--help"}, true, "--help"},
        RouteCase{{"-platform", "offscreen", "--show", "a.srv"}, true, std::nullopt},
        RouteCase{{"--"}, true, std::nullopt},
        // What Windows and POSIX users type for help.
        RouteCase{{"-h"}, true, "--help"}, RouteCase{{"/?"}, true, "--help"},
        RouteCase{{"-platform", "offscreen", "-h"}, true, std::nullopt},
        RouteCase{{"/?", "--version"}, true, std::nullopt},
        RouteCase{{"-reverse", "-platform", "offscreen"}, false},
        // A dash in front means an option, whether or not there is one of that name: bad usage,
        // never the window, nor a file.
        RouteCase{{"-help"}, true, std::nullopt}, RouteCase{{"-x"}, true, std::nullopt},
        RouteCase{{"-v"}, true, std::nullopt}, RouteCase{{"-"}, true, std::nullopt},
        RouteCase{{"-read", "a.srv"}, true, std::nullopt},
        RouteCase{{"-platform", "offscreen", "-x"}, true, std::nullopt},
        RouteCase{{"--show", "a.srv", "-x"}, true, std::nullopt},
        // A file given to the program, or dropped on it, is no option: bad usage, not a window.
        RouteCase{{"settings.srv"}, true, std::nullopt},
        RouteCase{{"C:\\Users\\Jürgen\\Grüße-設定.srv"}, true, std::nullopt},
        RouteCase{{"a.srv", "--show", "b.srv"}, true, std::nullopt},
        RouteCase{{"--show", "Grüße-設定.srv"}, true, "--show"}));

TEST(CommandLine, FileArgumentsKeepTheirBytes) {
    // UTF-8 in German and Japanese, and bytes that are no UTF-8 (a POSIX file name may have them).
    for (const std::string& name :
         {std::string("Übung/設定/Grüße.srv"), std::string("\xff\xfe-\xc3.srv")}) {
        EXPECT_EQ(ParseCommandLine(Arguments{"--write", name}).file, name);
        EXPECT_EQ(ParseCommandLine(Arguments{"--read=" + name}).file, name);
    }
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
    EXPECT_EQ(line.command->name, "--defaults");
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

struct PortCase {
    Arguments arguments;
    std::optional<std::string> port;
    Arguments rest; // what the window or the command line gets
};

// --port goes with the window and with every command, so it comes off before either looks.
TEST(PortOption, IsTakenOffTheArgumentsWhereverItStands) {
    const PortCase cases[] = {
        {{}, std::nullopt, {}},
        {{"--port", "/dev/ttyUSB1"}, "/dev/ttyUSB1", {}},
        {{"--port=/dev/pts/4"}, "/dev/pts/4", {}},
        {{"-platform", "offscreen", "--port", "COM3"}, "COM3", {"-platform", "offscreen"}},
        {{"--read", "a.srv", "--port", "/dev/ttyUSB0", "--id", "1,0"},
         "/dev/ttyUSB0",
         {"--read", "a.srv", "--id", "1,0"}},
        {{"--portable"}, std::nullopt, {"--portable"}},
    };
    for (const auto& c : cases) {
        Arguments arguments = c.arguments;
        EXPECT_EQ(TakePortOption(arguments), c.port);
        EXPECT_EQ(arguments, c.rest);
    }
    // With a port alone, the window opens.
    Arguments windowOnly = {"--port", "/dev/ttyUSB0"};
    TakePortOption(windowOnly);
    EXPECT_FALSE(IsCommandLine(windowOnly, WindowOptions));
}

TEST(PortOption, WithoutADeviceOrTwiceIsBadUsage) {
    for (Arguments bad :
         {Arguments{"--port"}, Arguments{"--port="}, Arguments{"--port", ""},
          Arguments{"--port", "--read", "a.srv"}, Arguments{"--port", "A", "--port", "B"},
          Arguments{"--port=A", "--read", "a.srv", "--port=A"}}) {
        EXPECT_THROW(TakePortOption(bad), UsageError) << bad.back();
    }
}

} // namespace

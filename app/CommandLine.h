#pragma once

#include "app/CommandOptions.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The program's command line: GNU-style long options, "--name VALUE" or "--name=VALUE", as the
// table of CommandOptions.h has them. Without arguments the program opens its window. Its texts
// come in the user's language (UserTexts.h).

// The ID that --id gives, "BYTE,WORD" in decimal.
struct ServoId {
    std::uint8_t idByte = 0;
    std::uint16_t idWord = 0;
};
// The ID of "BYTE,WORD" with BYTE 0..255 and WORD 0..65535, decimal digits only.
std::optional<ServoId> ParseServoId(std::string_view text);

struct CommandLine {
    const Option* command = nullptr; // the one command's row
    std::string file;                // the command's value: the file of --read, --write, --show
    // The options that say how to reach the servo ("--id"), by name, as given.
    std::map<std::string, std::string, std::less<>> servoOptions;

    // The ID of --id, if given.
    std::optional<ServoId> Id() const;
};

// A command line that the program cannot run; what() says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of the option that arguments[i] names ("--name" or "--name=VALUE"): after its '=',
// or else the next argument, and then i moves on to it. "" for an option that takes none. Throws
// UsageError for a value that is missing or empty, or given to an option that takes none; an
// option in the value's place counts as a forgotten value.
std::string TakeValue(const Option& option, std::span<const std::string> arguments, std::size_t& i);

// How many values the window system's own option `argument` takes (0 or 1); -1 for an argument
// that is none of its options.
using WindowSystemOptions = int (*)(std::string_view argument);

// Whether the arguments (without the program's name) are meant for the command line rather than
// for the window: anything but the window system's own options with their values ("-platform
// offscreen" with Qt), which the window takes, and no arguments at all. Without a window
// (windowOptions null) every argument is the command line's.
bool IsCommandLine(std::span<const std::string> arguments, WindowSystemOptions windowOptions);

// The command and its options; throws UsageError. The adapter's options are taken off before
// (PortOption.h).
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// The usage error of an option given twice.
std::string GivenTwice(std::string_view name);

// The synopsis, one line a command (and the window's), each line starting with the program's name.
std::string UsageText(std::string_view program);
// The synopsis and every option with one line of explanation.
std::string HelpText(std::string_view program);

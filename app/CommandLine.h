#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The program's command line: GNU-style long options, "--name VALUE" or "--name=VALUE". Without
// arguments the program opens its window.

enum class Command { none, read, write, defaults, show, help, version };

// The ID that --id gives, "BYTE,WORD" in decimal.
struct ServoId {
    std::uint8_t idByte = 0;
    std::uint16_t idWord = 0;
};
// The ID of "BYTE,WORD" with BYTE 0..255 and WORD 0..65535, decimal digits only.
std::optional<ServoId> ParseServoId(std::string_view text);

struct CommandLine {
    Command command = Command::none;
    std::string file; // of --read, --write and --show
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

// Whether the arguments (without the program's name) are meant for the command line rather than
// for the window: any of them starts with "--" or asks for help ("-h", "/?"), or the first has no
// dash (a file's name, which is no option). The window takes the rest: no arguments, or the
// window system's own options ("-platform offscreen").
bool IsCommandLine(std::span<const std::string> arguments);

// The command and its options; throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// The synopsis, one line a command, each line starting with the program's name.
std::string UsageText(std::string_view program);
// The synopsis and every option with one line of explanation.
std::string HelpText(std::string_view program);

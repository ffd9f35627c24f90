#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

enum class Kind {
    command,     // does one thing; one per command line
    servoOption, // says how to reach the servo; only with the servo commands
};

struct Option {
    std::string_view name;
    Kind kind;
    Command command;           // for Kind::command
    std::string_view argument; // what the option takes, as the help names it; empty for nothing
    bool (*valid)(std::string_view value); // for a servo option's value; null: any
    std::string_view help;
};

bool IsServoId(std::string_view value) {
    return ParseServoId(value).has_value();
}

// Every option, in the order of the help text.
constexpr Option kOptions[] = {
    {"--read", Kind::command, Command::read, "FILE", nullptr,
     "read the servo's settings into FILE"},
    {"--write", Kind::command, Command::write, "FILE", nullptr,
     "write FILE's settings to the servo and verify them"},
    {"--defaults", Kind::command, Command::defaults, "", nullptr,
     "restore the servo's factory settings"},
    {"--show", Kind::command, Command::show, "FILE", nullptr,
     "print a settings file in the servo's units"},
    {"--help", Kind::command, Command::help, "", nullptr, "print this help (also -h, /?)"},
    {"--version", Kind::command, Command::version, "", nullptr, "print the program's version"},
    {"--id", Kind::servoOption, Command::none, "BYTE,WORD", IsServoId,
     "talk to the servo with this ID only (any servo otherwise)"},
};

// What Windows and POSIX users type for help, taken as --help.
constexpr std::string_view kHelpAliases[] = {"-h", "/?"};
const std::string kHelp = "--help";

bool IsHelpAlias(std::string_view argument) {
    return std::find(std::begin(kHelpAliases), std::end(kHelpAliases), argument) !=
           std::end(kHelpAliases);
}

bool IsServoCommand(Command command) {
    return command == Command::read || command == Command::write || command == Command::defaults;
}

const Option* Find(std::string_view name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [name](const Option& o) { return o.name == name; });
    return found == std::end(kOptions) ? nullptr : found;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

template <typename Number> std::optional<Number> ParseDecimal(std::string_view text) {
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end ||
        value > static_cast<unsigned long>(static_cast<Number>(-1))) {
        return std::nullopt;
    }
    return static_cast<Number>(value);
}

// "[--id BYTE,WORD] " for every servo option.
std::string ServoOptionsSynopsis() {
    std::string text;
    for (const Option& o : kOptions) {
        if (o.kind == Kind::servoOption) {
            // Appended piece by piece: GCC 12 at -O3 takes "[" + std::string(...) for an
            // overlapping copy and fails the build with -Werror=restrict.
            text += '[';
            text += o.name;
            text += ' ';
            text += o.argument;
            text += "] ";
        }
    }
    return text;
}

std::string WithArgument(const Option& o) {
    return o.argument.empty() ? std::string(o.name)
                              : std::string(o.name) + " " + std::string(o.argument);
}

} // namespace

std::optional<ServoId> ParseServoId(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto idByte = ParseDecimal<std::uint8_t>(text.substr(0, comma));
    const auto idWord = ParseDecimal<std::uint16_t>(text.substr(comma + 1));
    if (!idByte || !idWord) {
        return std::nullopt;
    }
    return ServoId{*idByte, *idWord};
}

std::optional<ServoId> CommandLine::Id() const {
    const auto found = servoOptions.find("--id");
    return found == servoOptions.end() ? std::nullopt : ParseServoId(found->second);
}

bool IsCommandLine(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return false;
    }
    // A first argument without a dash is a file given to the program (or dropped on it).
    return !arguments.front().starts_with("-") ||
           std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& a) { return a.starts_with("--") || IsHelpAlias(a); });
}

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    const Option* command = nullptr;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = IsHelpAlias(arguments[i]) ? kHelp : arguments[i];
        if (!argument.starts_with("--") || argument == "--") {
            throw UsageError("unexpected argument " + Quoted(argument));
        }
        const auto equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const Option* option = Find(name);
        if (option == nullptr) {
            throw UsageError("unrecognized option " + Quoted(name));
        }

        std::string value;
        if (option->argument.empty()) {
            if (equals != std::string::npos) {
                throw UsageError("option " + Quoted(name) + " doesn't allow an argument");
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
            value = arguments[++i];
        } else {
            // An option in its place is taken for a forgotten value, not for a file's name.
            throw UsageError("option " + Quoted(name) + " requires an argument (" +
                             std::string(option->argument) + ")");
        }
        if (!option->argument.empty() && value.empty()) {
            throw UsageError("option " + Quoted(name) + " requires an argument (" +
                             std::string(option->argument) + ")");
        }

        if (option->kind == Kind::command) {
            if (command != nullptr) {
                throw UsageError("one command at a time: " + Quoted(command->name) + " and " +
                                 Quoted(name));
            }
            command = option;
            line.command = option->command;
            line.file = value;
        } else {
            if (option->valid != nullptr && !option->valid(value)) {
                throw UsageError("invalid argument " + Quoted(value) + " for " + Quoted(name) +
                                 " (" + std::string(option->argument) + ")");
            }
            if (!line.servoOptions.emplace(std::string(name), value).second) {
                throw UsageError("option " + Quoted(name) + " given twice");
            }
        }
    }

    if (command == nullptr) {
        throw UsageError("no command given");
    }
    if (!line.servoOptions.empty() && !IsServoCommand(line.command)) {
        throw UsageError("option " + Quoted(line.servoOptions.begin()->first) +
                         " goes only with --read, --write and --defaults");
    }
    return line;
}

std::string UsageText(std::string_view program) {
    const std::string name(program);
    const std::string servo = name + " " + ServoOptionsSynopsis();
    std::ostringstream text;
    text << "Usage: " << servo << "--read FILE\n"
         << "       " << servo << "--write FILE\n"
         << "       " << servo << "--defaults\n"
         << "       " << name << " --show FILE\n"
         << "       " << name << " --help | --version\n";
    return text.str();
}

std::string HelpText(std::string_view program) {
    std::ostringstream text;
    text << UsageText(program) << "Without arguments, " << program << " opens its window.\n\n";
    const auto list = [&text](Kind kind) {
        for (const Option& o : kOptions) {
            if (o.kind == kind) {
                std::string left = "  " + WithArgument(o);
                left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
                text << left << o.help << '\n';
            }
        }
    };
    text << "Commands:\n";
    list(Kind::command);
    text << "Options of --read, --write and --defaults:\n";
    list(Kind::servoOption);
    // Taken off the command line before it is parsed (PortOption.h): the window takes it too.
    text << "Option of the window and of --read, --write and --defaults:\n"
         << "  --port DEVICE       reach the adapter through this serial port, not the driver\n"
         << "                      library (/dev/ttyUSB0, COM3)\n";
    text << "\nEach servo command reads the servo first, as Connect does in the window.\n"
         << "Exit status: 0 done, 1 failed (the reason on standard error), 2 bad usage.\n";
    return text.str();
}

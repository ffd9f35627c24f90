#include "CommandLine.h"

#include "res/ResourceIds.h"
#include "ui/UserTexts.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

namespace {

// What Windows and POSIX users type for help, taken as --help.
constexpr std::string_view kHelpAliases[] = {"-h", "/?"};
const std::string kHelp = "--help";

bool IsHelpAlias(std::string_view argument) {
    return std::find(std::begin(kHelpAliases), std::end(kHelpAliases), argument) !=
           std::end(kHelpAliases);
}

bool IsCommand(const Option& o) {
    return o.kind == OptionKind::command || o.kind == OptionKind::servoCommand;
}

const Option* Find(std::string_view name) {
    const auto options = CommandOptions();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [name](const Option& o) { return o.name == name; });
    return found == options.end() ? nullptr : &*found;
}

template <typename Predicate> std::vector<const Option*> Rows(Predicate wanted) {
    std::vector<const Option*> rows;
    for (const Option& o : CommandOptions()) {
        if (wanted(o)) {
            rows.push_back(&o);
        }
    }
    return rows;
}

std::vector<const Option*> OfKind(OptionKind kind) {
    return Rows([kind](const Option& o) { return o.kind == kind; });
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

std::string WithArgument(const Option& o) {
    return o.argument.empty() ? std::string(o.name)
                              : std::string(o.name) + " " + std::string(o.argument);
}

// "[--id BYTE,WORD] " for every option of the kind.
std::string OptionalSynopsis(OptionKind kind) {
    std::string text;
    for (const Option* o : OfKind(kind)) {
        // Appended piece by piece: GCC 12 at -O3 takes "[" + std::string(...) for an overlapping
        // copy and fails the build with -Werror=restrict.
        text += '[';
        text += WithArgument(*o);
        text += "] ";
    }
    return text;
}

// "--read, --write and --defaults"
std::string NamesOf(const std::vector<const Option*>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            text += i + 1 == rows.size() ? UserString(res::IDS_CLI_LAST_AND) : ", ";
        }
        text += rows[i]->name;
    }
    return text;
}

// The synopsis' lines without the program's name: each servo command with the servo's options,
// each other command that takes a value on its own line, those that take none on one line, and
// last the window with the adapter's options.
std::vector<std::string> SynopsisLines() {
    std::vector<std::string> lines;
    std::size_t plainLine = 0; // where the commands without a value go; 0: not yet
    for (const Option& o : CommandOptions()) {
        if (o.kind == OptionKind::servoCommand) {
            lines.push_back(OptionalSynopsis(OptionKind::servoOption) + WithArgument(o));
        } else if (o.kind == OptionKind::command && !o.argument.empty()) {
            lines.push_back(WithArgument(o));
        } else if (o.kind == OptionKind::command && plainLine == 0) {
            lines.push_back(std::string(o.name));
            plainLine = lines.size();
        } else if (o.kind == OptionKind::command) {
            lines[plainLine - 1] += " | " + std::string(o.name);
        }
    }
    std::string window = OptionalSynopsis(OptionKind::adapterOption);
    window.pop_back();
    lines.push_back(window);
    return lines;
}

// One option and its help, the help's lines in a column of their own.
void ListOption(std::ostream& text, const Option& o) {
    constexpr std::size_t kHelpColumn = 22;
    std::string left = "  " + WithArgument(o);
    left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
    const std::string helpText = UserString(o.help);
    std::string_view help = helpText;
    for (std::size_t newline; (newline = help.find('\n')) != std::string_view::npos;) {
        text << left << help.substr(0, newline) << '\n';
        left.assign(kHelpColumn, ' ');
        help.remove_prefix(newline + 1);
    }
    text << left << help << '\n';
}

void ListOptions(std::ostream& text, const std::vector<const Option*>& rows) {
    for (const Option* o : rows) {
        ListOption(text, *o);
    }
}

// "Options of NAMES:", or "Option of NAMES:" for one option.
std::string OptionsOf(const std::vector<const Option*>& rows, const std::string& names) {
    return UserString(rows.size() == 1 ? res::IDS_CLI_OPTION_OF : res::IDS_CLI_OPTIONS_OF, {names});
}

// How many columns a text takes on a terminal: one a character, two for the wide characters of
// East Asian scripts (U+3000 on, which UTF-8 begins with 0xE3 or more).
std::size_t ColumnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        columns += (byte & 0xC0) == 0x80 ? 0 : byte >= 0xE3 ? 2 : 1;
    }
    return columns;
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

std::string TakeValue(const Option& option, std::span<const std::string> arguments,
                      std::size_t& i) {
    const std::string& argument = arguments[i];
    const auto equals = argument.find('=');
    const auto missing = [&option] {
        return UsageError(
            UserString(res::IDS_CLI_NEEDS_ARGUMENT, {Quoted(option.name), option.argument}));
    };
    if (option.argument.empty()) {
        if (equals != std::string::npos) {
            throw UsageError(UserString(res::IDS_CLI_TAKES_NO_ARGUMENT, {Quoted(option.name)}));
        }
        return "";
    }
    std::string value;
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
        value = arguments[++i];
    } else {
        // An option in its place is taken for a forgotten value, not for a file's name.
        throw missing();
    }
    if (value.empty()) {
        throw missing();
    }
    return value;
}

bool IsCommandLine(std::span<const std::string> arguments, WindowSystemOptions windowOptions) {
    // The window's when every argument is the window system's own option or its value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const int values = windowOptions == nullptr ? -1 : windowOptions(arguments[i]);
        if (values < 0) {
            return true;
        }
        i += static_cast<std::size_t>(values);
    }
    return false;
}

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = IsHelpAlias(arguments[i]) ? kHelp : arguments[i];
        // Anything with a dash in front is meant as an option ("-v", "-read", "-"), even where
        // no option has that name: never taken for a file, nor left for the window.
        if (!argument.starts_with("-")) {
            throw UsageError(UserString(res::IDS_CLI_UNEXPECTED_ARGUMENT, {Quoted(argument)}));
        }
        const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        const Option* option = argument.starts_with("--") ? Find(name) : nullptr;
        if (option == nullptr || option->kind == OptionKind::adapterOption) {
            throw UsageError(UserString(res::IDS_CLI_UNRECOGNIZED_OPTION, {Quoted(name)}));
        }
        std::string value = TakeValue(*option, arguments, i);

        if (IsCommand(*option)) {
            if (line.command != nullptr) {
                throw UsageError(UserString(res::IDS_CLI_ONE_COMMAND,
                                            {Quoted(line.command->name), Quoted(name)}));
            }
            line.command = option;
            line.file = std::move(value);
        } else {
            if (option->valid != nullptr && !option->valid(value)) {
                throw UsageError(UserString(res::IDS_CLI_INVALID_ARGUMENT,
                                            {Quoted(value), Quoted(name), option->argument}));
            }
            if (!line.servoOptions.emplace(std::string(name), value).second) {
                throw UsageError(GivenTwice(name));
            }
        }
    }

    if (line.command == nullptr) {
        throw UsageError(UserString(res::IDS_CLI_NO_COMMAND));
    }
    if (!line.servoOptions.empty() && line.command->kind != OptionKind::servoCommand) {
        throw UsageError(
            UserString(res::IDS_CLI_ONLY_WITH, {Quoted(line.servoOptions.begin()->first),
                                                NamesOf(OfKind(OptionKind::servoCommand))}));
    }
    return line;
}

std::string GivenTwice(std::string_view name) {
    return UserString(res::IDS_CLI_GIVEN_TWICE, {Quoted(name)});
}

std::string UsageText(std::string_view program) {
    std::ostringstream text;
    const std::string lead = UserString(res::IDS_CLI_USAGE);
    // The lines below the first stand under its program name.
    const std::string indent(ColumnsOf(lead), ' ');
    const std::string* before = &lead;
    for (const std::string& line : SynopsisLines()) {
        text << *before << program << ' ' << line << '\n';
        before = &indent;
    }
    return text.str();
}

std::string HelpText(std::string_view program) {
    std::ostringstream text;
    text << UsageText(program) << UserString(res::IDS_CLI_WITHOUT_ARGUMENTS, {program}) << "\n\n";
    text << UserString(res::IDS_CLI_COMMANDS) << '\n';
    ListOptions(text, Rows(IsCommand));
    const std::string servoCommands = NamesOf(OfKind(OptionKind::servoCommand));
    const std::vector<const Option*> servoOptions = OfKind(OptionKind::servoOption);
    text << OptionsOf(servoOptions, servoCommands) << '\n';
    ListOptions(text, servoOptions);
    const std::vector<const Option*> adapterOptions = OfKind(OptionKind::adapterOption);
    text << OptionsOf(adapterOptions, UserString(res::IDS_CLI_WINDOW_AND, {servoCommands})) << '\n';
    ListOptions(text, adapterOptions);
    text << '\n'
         << UserString(res::IDS_CLI_SERVO_READ_FIRST) << '\n'
         << UserString(res::IDS_CLI_EXIT_STATUS) << '\n';
    return text.str();
}

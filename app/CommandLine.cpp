#include "CommandLine.h"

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
            text += i + 1 == rows.size() ? " and " : ", ";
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
    std::string_view help = o.help;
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

std::string OptionsOf(const std::vector<const Option*>& rows) {
    return rows.size() == 1 ? "Option of " : "Options of ";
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
        return UsageError("option " + Quoted(option.name) + " requires an argument (" +
                          std::string(option.argument) + ")");
    };
    if (option.argument.empty()) {
        if (equals != std::string::npos) {
            throw UsageError("option " + Quoted(option.name) + " doesn't allow an argument");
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
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = IsHelpAlias(arguments[i]) ? kHelp : arguments[i];
        if (!argument.starts_with("--") || argument == "--") {
            throw UsageError("unexpected argument " + Quoted(argument));
        }
        const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        const Option* option = Find(name);
        if (option == nullptr || option->kind == OptionKind::adapterOption) {
            throw UsageError("unrecognized option " + Quoted(name));
        }
        std::string value = TakeValue(*option, arguments, i);

        if (IsCommand(*option)) {
            if (line.command != nullptr) {
                throw UsageError("one command at a time: " + Quoted(line.command->name) + " and " +
                                 Quoted(name));
            }
            line.command = option;
            line.file = std::move(value);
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

    if (line.command == nullptr) {
        throw UsageError("no command given");
    }
    if (!line.servoOptions.empty() && line.command->kind != OptionKind::servoCommand) {
        throw UsageError("option " + Quoted(line.servoOptions.begin()->first) + " goes only with " +
                         NamesOf(OfKind(OptionKind::servoCommand)));
    }
    return line;
}

std::string UsageText(std::string_view program) {
    std::ostringstream text;
    const char* lead = "Usage: ";
    for (const std::string& line : SynopsisLines()) {
        text << lead << program << ' ' << line << '\n';
        lead = "       ";
    }
    return text.str();
}

std::string HelpText(std::string_view program) {
    std::ostringstream text;
    text << UsageText(program) << "Without arguments, " << program << " opens its window.\n\n";
    text << "Commands:\n";
    ListOptions(text, Rows(IsCommand));
    const std::vector<const Option*> servoCommands = OfKind(OptionKind::servoCommand);
    const std::vector<const Option*> servoOptions = OfKind(OptionKind::servoOption);
    text << OptionsOf(servoOptions) << NamesOf(servoCommands) << ":\n";
    ListOptions(text, servoOptions);
    const std::vector<const Option*> adapterOptions = OfKind(OptionKind::adapterOption);
    text << OptionsOf(adapterOptions) << "the window and of " << NamesOf(servoCommands) << ":\n";
    ListOptions(text, adapterOptions);
    text << "\nEach servo command reads the servo first, as Connect does in the window.\n"
         << "Exit status: 0 done, 1 failed (the reason on standard error), 2 bad usage.\n";
    return text.str();
}

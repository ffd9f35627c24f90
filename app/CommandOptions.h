#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// The command line's options, in one table: the parser, the usage, the help and the commands'
// handlers all read it. Adding an option is a row here, its handler and its entry in the manual
// page (whose synopsis a test compares with the usage).

struct CommandLine;

// What a command's handler is handed.
struct CommandContext {
    const CommandLine& line;
    std::string_view program; // the program's name, as its messages carry it
    std::ostream& out;
    std::ostream& err;
};

enum class OptionKind {
    command,       // does one thing without the servo; one command per command line
    servoCommand,  // a command that reads the servo first, as Connect does in the window
    servoOption,   // says which servo; only with a servo command
    adapterOption, // says how to reach the adapter; with the window and with a servo command
};

struct Option {
    std::string_view name; // "--read"
    OptionKind kind;
    std::string_view argument;             // what it takes, as the help names it; empty: nothing
    bool (*valid)(std::string_view value); // whether a value is one it takes; null: any
    unsigned help; // its line in the help, by string-table id; a '\n' in it goes on below it
    // A command's handler, which returns the exit status; null for the other options.
    int (*run)(const CommandContext& context);
};

// Every option, in the order of the usage and the help.
std::span<const Option> CommandOptions();

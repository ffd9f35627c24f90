/*
 * Holds the option table that the parser, usage, help and runner all read, and hands it out as a
 * span. The order of its rows is the order of the usage and the help; each command row carries its
 * handler, and --id carries a check on its value.
 */
#include "CommandOptions.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "res/ResourceIds.h"

namespace {

// Accepts exactly what ParseServoId accepts, so "3,500" passes while "3" or "256,1" fails with an
// invalid-argument usage error.
bool IsServoId(std::string_view value) {
    return ParseServoId(value).has_value();
}

// --port is an adapter option, which ParseCommandLine rejects as unrecognized, so it must be taken
// off before parsing.
constexpr Option kOptions[] = {
    {"--read", OptionKind::servoCommand, "FILE", nullptr, res::IDS_CLI_HELP_READ,
     ReadServoIntoFile},
    {"--write", OptionKind::servoCommand, "FILE", nullptr, res::IDS_CLI_HELP_WRITE,
     WriteFileToServo},
    {"--defaults", OptionKind::servoCommand, "", nullptr, res::IDS_CLI_HELP_DEFAULTS,
     RestoreServoDefaults},
    {"--show", OptionKind::command, "FILE", nullptr, res::IDS_CLI_HELP_SHOW, ShowSettingsFile},
    {"--list-ports", OptionKind::command, "", nullptr, res::IDS_CLI_HELP_LIST_PORTS, ListPorts},
    {"--help", OptionKind::command, "", nullptr, res::IDS_CLI_HELP_HELP, PrintHelp},
    {"--version", OptionKind::command, "", nullptr, res::IDS_CLI_HELP_VERSION, PrintVersion},
    {"--id", OptionKind::servoOption, "BYTE,WORD", IsServoId, res::IDS_CLI_HELP_ID, nullptr},
    {"--port", OptionKind::adapterOption, "DEVICE", nullptr, res::IDS_CLI_HELP_PORT, nullptr},
};

} // namespace

// A span over a static array, so Option pointers such as CommandLine::command stay valid for the
// whole run.
std::span<const Option> CommandOptions() {
    return kOptions;
}

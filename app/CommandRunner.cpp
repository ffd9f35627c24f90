#include "CommandRunner.h"

#include "app/CommandLine.h"
#include "res/ResourceIds.h"
#include "ui/UserTexts.h"

#include <ostream>

int ReportUsageError(std::string_view program, const UsageError& error, std::ostream& err) {
    err << program << ": " << error.what() << '\n'
        << UsageText(program) << "Try '" << program << " --help' for more information."
        << std::endl;
    return kExitUsage;
}

int RunCommandLine(std::string_view program, std::span<const std::string> arguments,
                   std::ostream& out, std::ostream& err) {
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const UsageError& e) {
        return ReportUsageError(program, e, err);
    }
    try {
        return line.command->run(CommandContext{line, program, out, err});
    } catch (...) {
        // Whatever no command expects, such as memory running out.
        err << UserString(res::IDS_UNKNOWN_ERROR) << std::endl;
        return kExitFailure;
    }
}

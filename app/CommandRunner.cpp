/*
 * Runs one command line to an exit status. A parse failure becomes a report on err and status 2.
 * Otherwise the row's handler runs, and anything it throws becomes a generic message and status 1.
 * FinishOutput flushes both streams and turns a success into a failure when a stream went bad.
 */
#include "CommandRunner.h"

#include "app/CommandLine.h"
#include "res/ResourceIds.h"
#include "ui/UserTexts.h"

#include <ostream>

int ReportUsageError(std::string_view program, const UsageError& error, std::ostream& err) {
    err << program << ": " << error.what() << '\n'
        << UsageText(program) << UserString(res::IDS_CLI_TRY_HELP, {program}) << std::endl;
    return kExitUsage;
}

int FinishOutput(std::string_view program, int status, std::ostream& out, std::ostream& err) {
    // Flushing first makes a write error still held in the buffer show in out's state before it is
    // tested.
    out.flush();
    if (!out) {
        err << UserString(res::IDS_CLI_OUTPUT_FAILED, {program}) << std::endl;
    }
    // err is flushed after the failure line so that its own state counts too; status 0 with a
    // failed out gives 1, while status 2 stays 2.
    err.flush();
    // A run that failed already keeps its own status.
    return status == kExitSuccess && (!out || !err) ? kExitFailure : status;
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
        // command is never null here, since parsing throws without one, and every command row has
        // a handler.
        return line.command->run(CommandContext{line, program, out, err});
    } catch (...) {
        // Whatever no command expects, such as memory running out.
        err << UserString(res::IDS_UNKNOWN_ERROR) << std::endl;
        return kExitFailure;
    }
}

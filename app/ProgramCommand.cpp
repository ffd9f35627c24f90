/*
 * Decides at start-up whether the program runs one command on the console or hands over to the
 * window. It attaches to the parent's console, strips the program's name, and takes the port
 * option off before anything else. It then either returns nullopt so the window opens, or runs the
 * command line and finishes its output.
 */
#include "ProgramCommand.h"

#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "app/PortOption.h"
#include "platform/ConsoleStreams.h"
#include "platform/Path.h"
#include "platform/ProcessStart.h"
#include "res/ResourceIds.h"
#include "ui/UserTexts.h"

#include <ostream>
#include <string>
#include <vector>

std::optional<int> RunProgramCommand(int argc, char** argv, const ProgramWindow* window) {
    platform::AttachParentConsole();
    const std::vector<std::string> all = platform::ProgramArguments(argc, argv);
    std::vector<std::string> arguments(all.begin() + (all.empty() ? 0 : 1), all.end());
    // The name used in messages is argv[0]'s stem, so "/opt/bin/tarnwick" gives "tarnwick"; with
    // no arguments at all, the fixed name is used.
    const std::string program = all.empty()
                                    ? std::string("Tarnwick")
                                    : platform::PathToUtf8(platform::PathFromUtf8(all[0]).stem());
    std::ostream& out = platform::StandardOutput();
    std::ostream& err = platform::StandardError();
    // The adapter's serial port, for the window and the commands alike.
    try {
        // Taken first, so "--port /dev/ttyUSB0" alone leaves no arguments and still opens the
        // window.
        if (const auto port = TakePortOption(arguments)) {
            UsePortOption(*port);
        }
    } catch (const UsageError& error) {
        return FinishOutput(program, ReportUsageError(program, error, err), out, err);
    }
    if (window != nullptr && !IsCommandLine(arguments, window->optionValues)) {
        if (window->hasDisplay(argc, argv)) {
            return std::nullopt;
        }
        err << UserString(res::IDS_CLI_NO_DISPLAY, {program}) << std::endl;
        return FinishOutput(program, kExitFailure, out, err);
    }
    return FinishOutput(program, RunCommandLine(program, arguments, out, err), out, err);
}

#include "ProgramCommand.h"

#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "app/PortOption.h"
#include "platform/ConsoleStreams.h"
#include "platform/Path.h"
#include "platform/ProcessStart.h"

#include <string>
#include <vector>

std::optional<int> RunProgramCommand(int argc, char** argv, WindowToOpen window) {
    platform::AttachParentConsole();
    const std::vector<std::string> all = platform::ProgramArguments(argc, argv);
    std::vector<std::string> arguments(all.begin() + (all.empty() ? 0 : 1), all.end());
    const std::string program = all.empty()
                                    ? std::string("Tarnwick")
                                    : platform::PathToUtf8(platform::PathFromUtf8(all[0]).stem());
    // The adapter's serial port, for the window and the commands alike.
    try {
        if (const auto port = TakePortOption(arguments)) {
            UsePortOption(*port);
        }
    } catch (const UsageError& error) {
        return ReportUsageError(program, error, platform::StandardError());
    }
    if (window == WindowToOpen::main && !IsCommandLine(arguments)) {
        return std::nullopt;
    }
    return RunCommandLine(program, arguments, platform::StandardOutput(),
                          platform::StandardError());
}

#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "app/PortOption.h"
#include "framework/CApplication.h"
#include "framework/UnwrittenErrors.h"
#include "platform/ConsoleStreams.h"
#include "platform/Path.h"
#include "platform/ProcessStart.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The command line's exit status; none when the arguments are the window's.
std::optional<int> RunCommand(const std::string& program, std::vector<std::string>& arguments) {
    // The adapter's serial port, for the window and the commands alike.
    try {
        if (const auto port = TakePortOption(arguments)) {
            UsePortOption(*port);
        }
    } catch (const UsageError& error) {
        return ReportUsageError(program, error, platform::StandardError());
    }
    if (!IsCommandLine(arguments)) {
        return std::nullopt;
    }
    return RunCommandLine(program, arguments, platform::StandardOutput(),
                          platform::StandardError());
}

} // namespace

int main(int argc, char** argv) {
    platform::AttachParentConsole();
    const std::vector<std::string> all = platform::ProgramArguments(argc, argv);
    std::vector<std::string> arguments(all.begin() + (all.empty() ? 0 : 1), all.end());
    const std::string program = all.empty()
                                    ? std::string("Tarnwick")
                                    : platform::PathToUtf8(platform::PathFromUtf8(all[0]).stem());
    const std::optional<int> status = RunCommand(program, arguments);
    // A command runs without a window, and so without a display; anything else is the window's.
    if (!status) {
        return platform::RunApplication(argc, argv);
    }
    // Started without a console, the program shows the errors it had nowhere to write.
    platform::ShowUnwrittenErrors();
    return *status;
}

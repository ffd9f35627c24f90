#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "app/PortOption.h"
#include "platform/CApplication.h"
#include "platform/ProcessStart.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    platform::AttachParentConsole();
    const std::vector<std::string> all = platform::ProgramArguments(argc, argv);
    std::vector<std::string> arguments(all.begin() + (all.empty() ? 0 : 1), all.end());
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).stem().string() : std::string("Tarnwick");
    // The adapter's serial port, for the window and the commands alike.
    try {
        if (const auto port = TakePortOption(arguments)) {
            UsePortOption(*port);
        }
    } catch (const UsageError& error) {
        return ReportUsageError(program, error, std::cerr);
    }
    // A command runs without a window, and so without a display; anything else is the window's.
    if (!IsCommandLine(arguments)) {
        return platform::RunApplication(argc, argv);
    }
    return RunCommandLine(program, arguments, std::cout, std::cerr);
}

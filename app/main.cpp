#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "platform/CApplication.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // A command runs without a window, and so without a display; anything else is the window's.
    if (!IsCommandLine(arguments)) {
        return platform::RunApplication(argc, argv);
    }
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).stem().string() : std::string("Tarnwick");
    return RunCommandLine(program, arguments, std::cout, std::cerr);
}

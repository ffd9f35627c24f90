#include "app/ProgramCommand.h"
#include "framework/CApplication.h"
#include "framework/UnwrittenErrors.h"

#include <optional>

int main(int argc, char** argv) {
    const ProgramWindow window{framework::WindowSystemOptionValues, framework::HasDisplay};
    const std::optional<int> status = RunProgramCommand(argc, argv, &window);
    // A command runs without a window, and so without a display; anything else is the window's.
    if (!status) {
        return framework::RunApplication(argc, argv);
    }
    // Started without a console, the program shows the errors it had nowhere to write.
    framework::ShowUnwrittenErrors();
    return *status;
}

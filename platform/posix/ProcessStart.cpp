/*
 * Arguments come straight from argv; attaching a parent console does nothing here.
 */
#include "platform/ProcessStart.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void AttachParentConsole() {}

} // namespace platform

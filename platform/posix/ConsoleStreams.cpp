/*
 * Maps the console streams to std::cout and std::cerr; no error text waits unwritten.
 */
#include "platform/ConsoleStreams.h"

#include <iostream>

namespace platform {

std::ostream& StandardOutput() {
    return std::cout;
}

std::ostream& StandardError() {
    return std::cerr;
}

std::string TakeUnwrittenErrors() {
    return {};
}

} // namespace platform

/*
 * Blocks the calling thread for the given number of milliseconds.
 */
#include "platform/Sleep.h"

#include <chrono>
#include <thread>

namespace platform {

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform

#pragma once

#include <cstdint>

namespace platform {

// Suspends the calling thread for at least the given number of milliseconds.
void Sleep(std::uint32_t milliseconds);

} // namespace platform

#include "platform/Sleep.h"

#include "WindowsApi.h"

#include <chrono>

namespace platform {

void Sleep(std::uint32_t milliseconds) {
    // The system's Sleep may wake up to a clock tick early; the caller relies on a lower bound.
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    ::Sleep(milliseconds);
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        ::Sleep(static_cast<DWORD>(rest));
    }
}

} // namespace platform

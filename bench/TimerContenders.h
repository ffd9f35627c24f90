#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The plain periodic timers that the stream benchmark sets beside the channel stream: those of
// the toolkit or of the system that the build has (Qt's on Linux, the Windows API's on Windows).
struct TimerContender {
    std::string name;
    // Calls `tick` `ticks` times, one period apart as the timer keeps it, and returns after the
    // last call.
    std::function<void(std::chrono::milliseconds period, std::size_t ticks,
                       const std::function<void()>& tick)>
        run;
    // What the table's notes say about it.
    std::string note;
};

std::vector<TimerContender> PlatformTimerContenders();

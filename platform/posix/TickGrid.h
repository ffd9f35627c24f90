#pragma once

#include <chrono>

namespace platform {

// The deadlines of a periodic timer, on the grid of the first one. A tick that comes late, behind
// a slow callback or a thread that the system held up, still fires, at once: a stream that sends a
// frame per tick loses none. A timer held up for longer than kMaxTicksBehind periods moves on past
// the ticks it missed rather than firing them in one long burst.
class TickGrid {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMaxTicksBehind = 4;

    TickGrid(Clock::time_point first, Clock::duration period) : deadline_(first), period_(period) {}

    Clock::time_point Deadline() const { return deadline_; }

    // The tick due at Deadline() has fired; `now` is the time after its callback.
    void Advance(Clock::time_point now);

private:
    Clock::time_point deadline_;
    Clock::duration period_;
};

} // namespace platform

#include "platform/posix/TickGrid.h"

namespace platform {

void TickGrid::Advance(Clock::time_point now) {
    deadline_ += period_;
    if (now - deadline_ > kMaxTicksBehind * period_) {
        // Far behind: the next tick is the first one still ahead.
        deadline_ += (now - deadline_) / period_ * period_ + period_;
    }
}

} // namespace platform

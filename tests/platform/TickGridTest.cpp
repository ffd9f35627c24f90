#include "platform/posix/TickGrid.h"

#include <gtest/gtest.h>

#include <vector>

using platform::TickGrid;
using namespace std::chrono_literals;

namespace {

const TickGrid::Clock::time_point kStart{};

struct LateTick {
    const char* what;
    TickGrid::Clock::duration returnedAfter;     // the callback's return, after the tick's deadline
    std::vector<TickGrid::Clock::duration> next; // the deadlines that follow, from the start
};

class TickGridLate : public testing::TestWithParam<LateTick> {};

TEST_P(TickGridLate, FiresEveryTickOnTheGridOfTheFirst) {
    const LateTick& c = GetParam();
    TickGrid grid(kStart + 50ms, 50ms);
    auto now = grid.Deadline() + c.returnedAfter;
    for (const auto expected : c.next) {
        grid.Advance(now);
        EXPECT_EQ(grid.Deadline() - kStart, expected) << c.what;
        now = std::max(now, grid.Deadline()); // the next callback returns at once
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickGridLate,
    testing::Values(
        LateTick{"on time", 0ms, {100ms, 150ms, 200ms}},
        LateTick{"a little late: no shift of the grid", 7ms, {100ms, 150ms, 200ms}},
        // A stall over one tick's deadline: the missed tick fires at once, nothing is lost.
        LateTick{"held up 70 ms", 70ms, {100ms, 150ms, 200ms}},
        LateTick{"held up exactly one period", 50ms, {100ms, 150ms}},
        LateTick{"held up five periods, the most that is caught up",
                 250ms,
                 {100ms, 150ms, 200ms, 250ms, 300ms, 350ms}},
        // Far behind (a suspended machine): no burst, the grid goes on after the present.
        LateTick{"held up ten periods", 510ms, {600ms, 650ms}},
        LateTick{"held up exactly ten periods", 500ms, {600ms, 650ms}}));

} // namespace

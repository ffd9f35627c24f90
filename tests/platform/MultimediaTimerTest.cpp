/*
 * Exercises the timer calls declared in platform/MultimediaTimer.h: device caps and period
 * requests, periodic timers whose callback runs on another thread, and killing a timer from
 * outside or from within its own callback. The callbacks share the atomic counters below with the
 * test bodies, which poll them with short sleeps.
 */
#include "platform/MultimediaTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace platform;

namespace {

// Sum of the user values passed to CountTick, plus one per KillSelf call. Tests that count reset
// it first; the others pass user value 0 so they leave it alone.
std::atomic<int> ticks{0};
// Number of CountTick calls running at this moment; it must be 0 whenever timeKillEvent has
// returned.
std::atomic<int> inCallback{0};
std::atomic<UINT> selfKilled{0};

void PLATFORM_CALLBACK CountTick(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    ++inCallback;
    ticks += static_cast<int>(user);
    // Keeps each callback running for 5 ms, so a kill issued mid-callback has to wait for it to
    // finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    --inCallback;
}

void PLATFORM_CALLBACK KillSelf(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    ++ticks;
    timeKillEvent(id);
    selfKilled = id;
}

TEST(MultimediaTimer, CapsGiveAUsablePeriod) {
    TIMECAPS caps{};
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_GE(caps.wPeriodMin, 1u);
    EXPECT_GE(caps.wPeriodMax, caps.wPeriodMin);
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMin), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(caps.wPeriodMin), TIMERR_NOERROR);
}

TEST(MultimediaTimer, PeriodicTimerCallsBackUntilKilledAndNotAfter) {
    ticks = 0;
    // 10 ms period with user value 1, so each tick adds 1 to ticks.
    const UINT id = timeSetEvent(10, 1, CountTick, 1, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    while (ticks < 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_EQ(inCallback, 0) << "kill returns only when no callback runs";
    const int after = ticks;
    // 40 ms is four periods; any callback after the kill would raise ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(ticks, after) << "no callback after the kill";
}

TEST(MultimediaTimer, RunningTimersHaveDistinctNonZeroIds) {
    const UINT a = timeSetEvent(1000, 1, CountTick, 0, TIME_PERIODIC);
    const UINT b = timeSetEvent(1000, 1, CountTick, 0, TIME_PERIODIC);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    timeKillEvent(a);
    timeKillEvent(b);
}

TEST(MultimediaTimer, KillIsHarmlessForZeroUnknownAndTwice) {
    EXPECT_NE(timeKillEvent(0), TIMERR_NOERROR);
    EXPECT_NE(timeKillEvent(987654), TIMERR_NOERROR);
    const UINT id = timeSetEvent(1000, 1, CountTick, 0, TIME_PERIODIC);
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_NE(timeKillEvent(id), TIMERR_NOERROR);
}

TEST(MultimediaTimer, KillFromInsideTheCallbackEndsTheTimer) {
    ticks = 0;
    selfKilled = 0;
    const UINT id = timeSetEvent(5, 1, KillSelf, 0, TIME_PERIODIC);
    while (selfKilled == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Six more 5 ms periods in which a live timer would have called KillSelf again and raised
    // ticks above 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(selfKilled, id);
    EXPECT_EQ(ticks, 1);
}

TEST(MultimediaTimer, RefusesAMissingCallback) {
    EXPECT_EQ(timeSetEvent(50, 1, nullptr, 0, TIME_PERIODIC), 0u);
}

} // namespace

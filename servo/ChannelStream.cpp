/*
 * Drives a periodic multimedia timer that sends one channel frame to the adapter each tick. The
 * timer id is kept in theChannelState.positionTimer, which tells Start whether a stream already
 * runs.
 */
#include "ChannelStream.h"

#include "device/Dovan.h"
#include "servo/ChannelState.h"

namespace {

constexpr platform::UINT kStreamPeriodMs = 50;

} // namespace

void PLATFORM_CALLBACK StreamTimerProc(platform::UINT, platform::UINT, platform::DWORD_PTR,
                                       platform::DWORD_PTR, platform::DWORD_PTR) {
    try {
        theChannelState.SendFrame(theAdapter);
    } catch (...) {
        // Nothing may leave the timer thread; the next tick sends a fresh frame.
    }
}

void StartChannelStream() {
    if (theChannelState.positionTimer != 0) {
        return;
    }
    // A failed timeSetEvent returns 0, so positionTimer stays 0 and the next start tries again.
    theChannelState.positionTimer =
        platform::timeSetEvent(kStreamPeriodMs, theChannelState.timerResolution, StreamTimerProc, 0,
                               platform::TIME_PERIODIC | platform::TIME_CALLBACK_FUNCTION);
}

void StopChannelStream() {
    platform::timeKillEvent(theChannelState.positionTimer);
    // Resetting the id to 0 lets a later StartChannelStream create a new timer.
    theChannelState.positionTimer = 0;
}

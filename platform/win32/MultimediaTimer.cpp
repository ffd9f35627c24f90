#include "platform/MultimediaTimer.h"

#include "WindowsApi.h"

#include <mmsystem.h>

// The system's multimedia timers. They already keep the contract: periodic events on the timer's
// own thread without drift, and with TIME_KILL_SYNCHRONOUS a kill returns only when no callback of
// the timer runs or will run; a kill from inside the callback is allowed.

namespace platform {

namespace {

// Our callback type differs from the system's only in the spelling of its integer types.
static_assert(sizeof(DWORD_PTR) == sizeof(::DWORD_PTR) && sizeof(UINT) == sizeof(::UINT));

} // namespace

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    if (caps == nullptr || size < sizeof(TIMECAPS)) {
        return MMSYSERR_INVALPARAM;
    }
    ::TIMECAPS system{};
    const MMRESULT result = ::timeGetDevCaps(&system, sizeof system);
    if (result == TIMERR_NOERROR) {
        caps->wPeriodMin = system.wPeriodMin;
        caps->wPeriodMax = system.wPeriodMax;
    }
    return result;
}

MMRESULT timeBeginPeriod(UINT period) {
    return ::timeBeginPeriod(period);
}

MMRESULT timeEndPeriod(UINT period) {
    return ::timeEndPeriod(period);
}

UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                  UINT flags) {
    // The system would accept these and fail later, in the timer's thread.
    if (callback == nullptr || delay == 0) {
        return 0;
    }
    const UINT kind = (flags & TIME_PERIODIC) != 0 ? TIME_PERIODIC : TIME_ONESHOT;
    return ::timeSetEvent(delay, resolution, reinterpret_cast<::LPTIMECALLBACK>(callback),
                          static_cast<::DWORD_PTR>(user),
                          kind | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
}

MMRESULT timeKillEvent(UINT timerId) {
    // No timer has the id 0, whatever the system answers for it.
    if (timerId == 0) {
        return MMSYSERR_INVALPARAM;
    }
    return ::timeKillEvent(timerId);
}

} // namespace platform

#pragma once

#include <cstdint>

// Periodic timers with the meaning of the Windows multimedia timer calls of the same names. A
// periodic timer calls back on its own thread at absolute deadlines of a monotonic clock, so its
// period does not drift.

// The calling convention of timer callbacks: the system's on Windows, where a 32-bit program would
// otherwise pass a callback that cleans up the stack the wrong way.
#if defined(_WIN32)
#define PLATFORM_CALLBACK __stdcall
#else
#define PLATFORM_CALLBACK
#endif

namespace platform {

using MMRESULT = std::uint32_t;
using UINT = std::uint32_t;
using DWORD_PTR = std::uintptr_t;

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};

using LPTIMECALLBACK = void(PLATFORM_CALLBACK*)(UINT timerId, UINT message, DWORD_PTR user,
                                                DWORD_PTR reserved1, DWORD_PTR reserved2);

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

// Starts a timer; returns its id, never 0, or 0 when it cannot be started.
UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);

// Stops a timer. Returns once no callback of it runs or will run; harmless for 0, for an unknown
// id and when called from inside the timer's own callback.
MMRESULT timeKillEvent(UINT timerId);

} // namespace platform

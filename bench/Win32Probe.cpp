/*
 * Provides what the Windows start-up probes share: a monotonic clock in nanoseconds, a way to show
 * a window and wait until it has painted, and a report printed once it is on screen. A probe calls
 * ShowUntilPainted and then ReportShown, which reads the clock first, so the time printed is when
 * the window appeared.
 */
#include "Win32Probe.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>

std::int64_t MonotonicNs() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so that the product cannot overflow.
    const std::int64_t seconds = now.QuadPart / frequency.QuadPart;
    const std::int64_t rest = now.QuadPart % frequency.QuadPart;
    return seconds * 1000000000LL + rest * 1000000000LL / frequency.QuadPart;
}

void ShowUntilPainted(HWND window) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message{};
    // PeekMessageW never waits, so the loop returns as soon as the queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void ReportShown() {
    const std::int64_t shown = MonotonicNs();
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const SIZE_T peak = GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0
                            ? counters.PeakWorkingSetSize
                            : 0;
    // Kernel and user time, in units of 100 ns.
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    std::printf("shown %lld\npeak %llu\nprocessor %llu\n", static_cast<long long>(shown),
                static_cast<unsigned long long>(peak), (ticks(kernel) + ticks(user)) * 100);
    std::fflush(stdout);
}

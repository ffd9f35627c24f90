#pragma once

#include <cstdint>

struct HWND__;

// What the Windows start-up probes share: the clock that they and the benchmark read, and the
// report that a probe prints once its window is on the screen.

// The performance counter in nanoseconds: monotonic, and the same in every process.
std::int64_t MonotonicNs();

// Shows the window and returns once it has painted and the messages that showing it queued have
// been handled.
void ShowUntilPainted(HWND__* window);

// Prints "shown <ns>", "peak <bytes>", the process's peak working set so far, and
// "processor <ns>", its processor time so far, on stdout.
void ReportShown();

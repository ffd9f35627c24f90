#pragma once

// What an interrupt (Ctrl+C, SIGTERM, SIGHUP; on Windows the console's Ctrl+C and Ctrl+Break)
// must not cut in two. The process still ends as the interrupt ends it, only a little later: once
// the work that holds it off has cleaned up after itself (a save removes its temporary file).

namespace platform {

// Holds interrupts off on every thread of the process while it lives. An interrupt that comes
// meanwhile is kept, and ends the process when the last hold goes.
class InterruptHold {
public:
    InterruptHold();
    ~InterruptHold();
    InterruptHold(const InterruptHold&) = delete;
    InterruptHold& operator=(const InterruptHold&) = delete;

    // Whether an interrupt is waiting for the holds to go, so that long work can stop early.
    static bool Pending() noexcept;
};

} // namespace platform

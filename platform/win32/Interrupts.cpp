#include "platform/Interrupts.h"

#include "WindowsApi.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<int> holds{0};
std::atomic<bool> pending{false};

// Runs on a thread of its own that the system starts for the console's event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if ((event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) || holds.load() == 0) {
        return FALSE; // the next handler, in the end the system's, which ends the process
    }
    pending.store(true);
    // The last hold may have gone meanwhile: then the system ends the process after all.
    return holds.load() == 0 && pending.exchange(false) ? FALSE : TRUE;
}

} // namespace

InterruptHold::InterruptHold() {
    static std::once_flag once;
    std::call_once(once, [] { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); });
    holds.fetch_add(1);
}

InterruptHold::~InterruptHold() {
    if (holds.fetch_sub(1) == 1 && pending.exchange(false)) {
        // As the system ends a process on Ctrl+C.
        ::ExitProcess(STATUS_CONTROL_C_EXIT);
    }
}

bool InterruptHold::Pending() noexcept {
    return pending.load();
}

} // namespace platform

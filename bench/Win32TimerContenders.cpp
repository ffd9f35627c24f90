#include "TimerContenders.h"

#include <windows.h>

#include <atomic>

namespace {

// The Windows counterpart of a toolkit's timer: SetTimer on the main thread, its WM_TIMER
// messages taken from the thread's own message loop.
void RunMessageLoopTimer(std::chrono::milliseconds period, std::size_t ticks,
                         const std::function<void()>& tick) {
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(period.count()), nullptr);
    std::size_t sent = 0;
    MSG message{};
    while (sent < ticks && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == timer) {
            tick();
            ++sent;
        } else {
            DispatchMessageW(&message);
        }
    }
    KillTimer(nullptr, timer);
}

struct QueueTimerRun {
    const std::function<void()>* tick;
    std::size_t ticks;
    std::atomic<std::size_t> sent{0};
    HANDLE done;
};

void CALLBACK QueueTimerTick(void* context, BOOLEAN /*fired*/) {
    auto& run = *static_cast<QueueTimerRun*>(context);
    // A callback may still come after the last one was due; it sends nothing.
    const std::size_t index = run.sent.fetch_add(1);
    if (index < run.ticks) {
        (*run.tick)();
        if (index + 1 == run.ticks) {
            SetEvent(run.done);
        }
    }
}

// The system's own periodic timer for work off the message loop: a timer-queue timer, whose
// callbacks run on the system's thread pool.
void RunTimerQueueTimer(std::chrono::milliseconds period, std::size_t ticks,
                        const std::function<void()>& tick) {
    QueueTimerRun run{&tick, ticks, {}, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HANDLE timer = nullptr;
    const auto ms = static_cast<DWORD>(period.count());
    if (!CreateTimerQueueTimer(&timer, nullptr, QueueTimerTick, &run, ms, ms, WT_EXECUTEDEFAULT)) {
        CloseHandle(run.done);
        return;
    }
    WaitForSingleObject(run.done, INFINITE);
    // Waits until no callback runs any more.
    DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE);
    CloseHandle(run.done);
}

} // namespace

std::vector<TimerContender> PlatformTimerContenders() {
    return {{"SetTimer, WM_TIMER loop", RunMessageLoopTimer,
             "SetTimer: a thread timer on the main thread, its WM_TIMER messages taken from "
             "GetMessageW."},
            {"CreateTimerQueueTimer", RunTimerQueueTimer,
             "CreateTimerQueueTimer: a periodic timer-queue timer, its callback on the "
             "system's thread pool."}};
}

/*
 * Runs each timer set by timeSetEvent on a thread of its own, which sleeps on its condition
 * variable until the next deadline and then calls the callback, once or again and again with
 * TIME_PERIODIC. A process-wide registry maps ids to shared Timer records under its mutex; the
 * thread holds the record too, so it outlives its removal from the map. timeKillEvent sets
 * stopping under the timer's mutex and wakes the thread, then joins it, or detaches it when called
 * from that timer's own callback.
 */
#include "platform/MultimediaTimer.h"
#include "platform/posix/TickGrid.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

struct Registry {
    std::mutex mutex;
    std::map<UINT, std::shared_ptr<Timer>> timers;
    UINT lastId = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Lets timeKillEvent tell whether it runs on the timer's own thread, which cannot join itself.
thread_local UINT currentTimerId = 0;

void RaiseThreadPriority() {
    // A real-time priority keeps the period steady under load; without the privilege it stays
    // normal.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

void RunTimer(std::shared_ptr<Timer> timer, UINT id, UINT delay, bool periodic,
              LPTIMECALLBACK callback, DWORD_PTR user) {
    currentTimerId = id;
    RaiseThreadPriority();
    const auto period = std::chrono::milliseconds(delay);
    TickGrid grid(Clock::now() + period, period);
    for (;;) {
        {
            std::unique_lock lock(timer->mutex);
            // True only when stopping was set, so a kill during the wait ends the thread with no
            // further callback; reaching the deadline gives false and the callback runs.
            if (timer->wake.wait_until(lock, grid.Deadline(), [&] { return timer->stopping; })) {
                return;
            }
        }
        callback(id, 0, user, 0, 0);
        if (!periodic) {
            return;
        }
        grid.Advance(Clock::now());
    }
}

} // namespace

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    if (caps == nullptr || size < sizeof(TIMECAPS)) {
        return MMSYSERR_INVALPARAM;
    }
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

// The deadlines are kept with the monotonic clock's own precision, so there is no period to raise.
MMRESULT timeBeginPeriod(UINT period) {
    return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR;
}
MMRESULT timeEndPeriod(UINT period) {
    return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

UINT timeSetEvent(UINT delay, UINT /*resolution*/, LPTIMECALLBACK callback, DWORD_PTR user,
                  UINT flags) {
    if (callback == nullptr || delay == 0) {
        return 0;
    }
    auto& reg = registry();
    auto timer = std::make_shared<Timer>();
    std::lock_guard lock(reg.mutex);
    UINT id = reg.lastId;
    // Counting on from lastId and skipping 0 and any id still registered, so a wrapped counter
    // never hands out a live timer's id.
    do {
        ++id;
    } while (id == 0 || reg.timers.count(id) != 0);
    reg.lastId = id;
    const bool periodic = (flags & TIME_PERIODIC) != 0;
    try {
        // A thread that fails to start leaves nothing registered and returns 0, though lastId has
        // already moved on.
        timer->thread = std::thread(RunTimer, timer, id, delay, periodic, callback, user);
    } catch (...) {
        return 0;
    }
    reg.timers.emplace(id, timer);
    return id;
}

MMRESULT timeKillEvent(UINT timerId) {
    if (timerId == 0) {
        return MMSYSERR_INVALPARAM;
    }
    auto& reg = registry();
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard lock(reg.mutex);
        auto it = reg.timers.find(timerId);
        if (it == reg.timers.end()) {
            return MMSYSERR_INVALPARAM;
        }
        timer = it->second;
        reg.timers.erase(it);
    }
    {
        std::lock_guard lock(timer->mutex);
        timer->stopping = true;
    }
    timer->wake.notify_all();
    if (currentTimerId == timerId) {
        // Killed from its own callback: the thread ends after this callback returns.
        timer->thread.detach();
    } else if (timer->thread.joinable()) {
        timer->thread.join();
    }
    return TIMERR_NOERROR;
}

} // namespace platform

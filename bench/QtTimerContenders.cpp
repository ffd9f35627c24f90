#include "TimerContenders.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// On the main thread's event loop, which needs an application object; the benchmark has none
// otherwise, so it lives as long as the run.
void RunPreciseQTimer(std::chrono::milliseconds period, std::size_t ticks,
                      const std::function<void()>& tick) {
    int argc = 1;
    char name[] = "stream_timing_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(period);
    std::size_t sent = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        tick();
        if (++sent == ticks) {
            timer.stop();
            QCoreApplication::quit();
        }
    });
    timer.start();
    QCoreApplication::exec();
}

} // namespace

std::vector<TimerContender> PlatformTimerContenders() {
    return {{"QTimer, Qt::PreciseTimer", RunPreciseQTimer,
             "QTimer: a Qt::PreciseTimer on the main thread's event loop."}};
}

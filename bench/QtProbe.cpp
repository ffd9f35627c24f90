/*
 * Shows a probe's window, waits until it is exposed, then prints the monotonic time in
 * nanoseconds, flushed at once for a reader on a pipe.
 */
#include "bench/QtProbe.h"

#include <QTest>
#include <QWidget>

#include <cstdio>
#include <ctime>

void ShowUntilExposed(QWidget* window) {
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
}

void ReportShown() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

/*
 * The real clock, kept as one instance created on first use, whose sleep waits on a Qt timer.
 */
#include "libs/base/clock.h"

#include <qcoro/qcorotimer.h>

Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration) {
    co_await QCoro::sleepFor(duration);
}

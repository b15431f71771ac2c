#pragma once
// Test fakes of back-end calls answer after a turn of the event loop, as the network does. A fake
// that answers at once never suspends its caller, so a coroutine that reads a dead object or
// closure after its co_await would pass; answering later lets AddressSanitizer see it.
//
//     QCoro::Task<UserEntity> fetchUser() override {
//         co_await test_support::answerLater();
//         co_return user;
//     }
//
// tests/core/tst_coroutine_rules.cpp fails on a fake whose body never awaits.

#include "libs/base/clock.h"

#include <QCoroTimer>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace test_support {
inline QCoro::Task<> answerLater() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// A request still running: waits `delay` on `clock` when both are given, else one turn of the loop.
inline QCoro::Task<> answerAfter(Clock* clock, std::chrono::milliseconds delay) {
    if (clock && delay.count() > 0) {
        auto wait = clock->sleep(delay);
        co_await wait;
    } else {
        co_await answerLater();
    }
}
} // namespace test_support

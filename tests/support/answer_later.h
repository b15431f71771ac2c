#pragma once
// Test fakes of back-end calls answer after a turn of the event loop, as the network does. A fake
// that answers at once never suspends its caller, so a coroutine that reads a dead object or
// closure after its co_await would pass; answering later lets AddressSanitizer see it.
//
//     QCoro::Task<UserEntity> fetchUser() override {
//         co_await test_support::answerLater();
//         co_return user;
//     }

#include <QCoroTimer>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace test_support {
inline QCoro::Task<> answerLater() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}
} // namespace test_support

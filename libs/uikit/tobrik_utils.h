#pragma once
// Small coroutine helpers of the interface library.

#include "libs/base/clock.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <type_traits>

inline constexpr std::chrono::milliseconds kRunWithDelay{200};

// Waits 200 ms on the clock, then runs the callback and completes with its result.
template <class F, class R = std::invoke_result_t<F>>
QCoro::Task<R> runWithDelay(F callback, Clock& clock = Clock::system()) {
    co_await clock.sleep(kRunWithDelay);
    if constexpr (std::is_void_v<R>) {
        std::invoke(callback);
    } else {
        co_return std::invoke(callback);
    }
}

#pragma once
// Small coroutine helpers of the interface library.

#include "libs/base/clock.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

inline constexpr std::chrono::milliseconds kRunWithDelay{200};

namespace tobrik_detail {
// The coroutine holds the callback through a shared pointer: a closure handed to a coroutine by its
// own type is the shape GCC 12 freed early (docs/coroutines.md).
template <class F, class R>
QCoro::Task<R> runAfterDelay(std::shared_ptr<F> callback, Clock& clock) {
    auto wait = clock.sleep(kRunWithDelay);
    co_await wait;
    if constexpr (std::is_void_v<R>) {
        std::invoke(*callback);
    } else {
        co_return std::invoke(*callback);
    }
}
} // namespace tobrik_detail

// Waits 200 ms on the clock, then runs the callback and completes with its result.
template <class F, class R = std::invoke_result_t<F>>
QCoro::Task<R> runWithDelay(F callback, Clock& clock = Clock::system()) {
    return tobrik_detail::runAfterDelay<F, R>(std::make_shared<F>(std::move(callback)), clock);
}

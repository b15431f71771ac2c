#pragma once
// Fire and forget: runs a started task to its end on its own. Its result is dropped; a failure
// goes to onError (and is dropped when there is none). Whatever onError captures lives until the
// task ends, so it can keep the task's objects alive.

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <utility>

using DetachedError = std::function<void(std::exception_ptr)>;

namespace detach_detail {
template <class T>
QCoro::Task<> run(QCoro::Task<T> task, DetachedError onError) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    if (error && onError) onError(error);
}
} // namespace detach_detail

template <class T>
void detach(QCoro::Task<T> task, DetachedError onError = {}) {
    auto running = detach_detail::run(std::move(task), std::move(onError));
    Q_UNUSED(running);
}

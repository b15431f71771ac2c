#pragma once
// Runs a task to completion in a test. QCoro::waitFor never returns for a task that has already
// finished (its event loop is quit before it starts), so a finished task is read directly.

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

template <class T>
T awaitTask(QCoro::Task<T>& task) {
    if (!task.isReady()) return QCoro::waitFor(task);
    std::optional<T> result;
    std::exception_ptr error;
    [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
    }();
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

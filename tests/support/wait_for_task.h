#pragma once
// QCoro::waitFor (0.8) never returns when the task throws: it waits for a completion that
// does not come. waitForTask runs the task the same way and rethrows its error instead.

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace wait_for_task_detail {
template <class T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr* error) {
    try {
        co_return co_await task;
    } catch (...) {
        *error = std::current_exception();
    }
    co_return std::nullopt;
}
inline QCoro::Task<bool> captureVoid(QCoro::Task<> task, std::exception_ptr* error) {
    try {
        co_await task;
    } catch (...) {
        *error = std::current_exception();
    }
    co_return true;
}
} // namespace wait_for_task_detail

template <class T>
T waitForTask(QCoro::Task<T> task) {
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(wait_for_task_detail::captureVoid(std::move(task), &error));
        if (error) std::rethrow_exception(error);
    } else {
        auto result = QCoro::waitFor(wait_for_task_detail::capture<T>(std::move(task), &error));
        if (error) std::rethrow_exception(error);
        return std::move(*result);
    }
}

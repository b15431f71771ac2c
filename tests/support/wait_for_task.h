#pragma once
// Runs a coroutine to completion in a test and returns its result, rethrowing its exception.
// (QCoro::waitFor of QCoro 0.8 never returns when the task throws.) A task that does not finish
// within `timeout` raises std::runtime_error instead of hanging the test.

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace test_support {
namespace detail {
template <class T>
struct WaitState {
    QEventLoop loop;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
    bool done = false;
};

template <class T>
QCoro::Task<> runInto(std::shared_ptr<WaitState<T>> state, QCoro::Task<T> task) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            state->result.emplace();
        } else {
            state->result.emplace(co_await task);
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->loop.quit();
}
} // namespace detail

template <class T>
T waitForTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto state = std::make_shared<detail::WaitState<T>>();
    detail::runInto<T>(state, std::move(task));
    if (!state->done) {
        QTimer::singleShot(timeout, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    if (!state->done) throw std::runtime_error("the task did not finish in time");
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state->result);
}
} // namespace test_support

using test_support::waitForTask;

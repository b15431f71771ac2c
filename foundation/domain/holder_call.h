#pragma once
// One back-end call of a holder (a state holder, a page model, a service): awaits it, logs a
// failure once under the call's name, maps it to the typed ErrorModel, and says when the answer
// is to be dropped because the holder was closed or destroyed meanwhile, or a newer call of the
// same kind started (its generation counter moved on).
//
//   auto call = runCall(this, QStringLiteral("OSAGORepository.fetchX"), m_repository->fetchX(a), &m_generation);
//   auto r = co_await call;
//   if (r.dropped()) co_return;
//   if (r.error) ... else use *r.value;
//
// A call that can throw before it returns its task (a missing repository) is passed as a function
// returning the task; the helper runs it at once and treats the throw as the call's failure.
// The failure is logged even when the answer is dropped: a failed call is never silent.

#include "foundation/data/exceptions/error_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class CubitBase;

// What the holder does with the answer of its call.
struct CallOutcome {
    std::optional<ErrorModel> error; // the failure, mapped (not filled when dropped)
    std::exception_ptr failure;      // the failure as thrown, for holders that keep their own error type
    bool isDropped = false;

    bool dropped() const { return isDropped; }
    bool failed() const { return failure != nullptr; }
};

template <class T>
struct CallResult : CallOutcome {
    std::optional<T> value; // the answer, when the call succeeded and is not dropped
};

template <>
struct CallResult<void> : CallOutcome {};

namespace holder_call_detail {

// Whether the holder can still take an answer: it exists and, when it is a state holder, is open.
class HolderGuard {
public:
    explicit HolderGuard(QObject* holder);
    bool alive() const;

private:
    QPointer<QObject> m_holder;
    QPointer<CubitBase> m_cubit;
};

// A newer call of the same kind: the counter the holder moves on when it starts one, and its
// value when this call started.
struct Generation {
    const void* counter = nullptr;
    unsigned long long (*read)(const void*) = nullptr;
    unsigned long long started = 0;
    bool movedOn() const { return counter && read(counter) != started; }
};

template <class Counter>
Generation generationOf(const Counter* counter) {
    if (!counter) return {};
    auto read = [](const void* p) { return static_cast<unsigned long long>(*static_cast<const Counter*>(p)); };
    return {counter, read, static_cast<unsigned long long>(*counter)};
}

void logFailure(const QString& call, std::exception_ptr failure);
ErrorModel mapFailure(std::exception_ptr failure);

// Fills the outcome after the call ended: dropped, or the mapped failure.
bool settle(CallOutcome& outcome, const HolderGuard& guard, const Generation& generation);

template <class T>
QCoro::Task<CallResult<T>> awaitCall(HolderGuard guard, QString name, QCoro::Task<T> call, Generation generation) {
    CallResult<T> result;
    try {
        if constexpr (std::is_void_v<T>) co_await call;
        else result.value.emplace(co_await call);
    } catch (...) {
        result.failure = std::current_exception();
        logFailure(name, result.failure);
    }
    if (!settle(result, guard, generation)) {
        if constexpr (!std::is_void_v<T>) result.value.reset();
    }
    co_return result;
}

template <class T>
QCoro::Task<CallResult<T>> failedAtStart(HolderGuard guard, QString name, std::exception_ptr failure,
                                         Generation generation) {
    CallResult<T> result;
    result.failure = failure;
    logFailure(name, failure);
    settle(result, guard, generation);
    co_return result;
}

template <class X>
struct TaskValue;
template <class T>
struct TaskValue<QCoro::Task<T>> {
    using type = T;
};

} // namespace holder_call_detail

// Runs `call` (a started task, or a function returning one) for `holder`. `generation`, when
// given, is the holder's counter of calls of this kind: the answer is dropped when it changed.
template <class Call, class Counter = unsigned long long>
auto runCall(QObject* holder, QString name, Call&& call, const Counter* generation = nullptr) {
    using namespace holder_call_detail;
    HolderGuard guard(holder);
    const Generation started = generationOf(generation);
    if constexpr (std::is_invocable_v<Call&>) {
        using T = typename TaskValue<std::decay_t<std::invoke_result_t<Call&>>>::type;
        std::exception_ptr failure;
        try {
            auto task = call();
            return awaitCall<T>(std::move(guard), std::move(name), std::move(task), started);
        } catch (...) {
            failure = std::current_exception();
        }
        return failedAtStart<T>(std::move(guard), std::move(name), failure, started);
    } else {
        using T = typename TaskValue<std::decay_t<Call>>::type;
        return awaitCall<T>(std::move(guard), std::move(name), std::forward<Call>(call), started);
    }
}

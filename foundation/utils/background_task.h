#pragma once
// Runs a function on a thread pool and hands its result (or its exception, unchanged) to the
// awaiting coroutine: heavy work (image decode and encode, large encodings) off the GUI thread.
// QtConcurrent::run would wrap a foreign exception in QUnhandledException.

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

template <class F>
auto runInBackground(QThreadPool& pool, F job) -> QFuture<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    pool.start([promise, job = std::move(job)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) job();
            else promise->addResult(job());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

template <class F>
auto runInBackground(F job) {
    return runInBackground(*QThreadPool::globalInstance(), std::move(job));
}

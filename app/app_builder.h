#pragma once
// The app's entry: the start-up sequence from the process start to the first frame.

#include "app/di/configure_dependencies.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

class TalkerService;

class AppStartup : public QObject {
    Q_OBJECT
public:
    // Start-up goes on without the store address past this.
    static constexpr std::chrono::milliseconds storeUrlDeadline{5000};

    explicit AppStartup(DependencyOptions options = {}, QObject* parent = nullptr);

    // Installs the error hooks and runs the start sequence; emits initialized() when the
    // interface may start, or failed() with a message for the customer when an unguarded step
    // failed (the UI then offers a retry; the error itself is logged).
    QCoro::Task<> appBuilder();
public slots:
    // Runs the whole sequence again after a failure, on a fresh object graph.
    void retry();

public:

    // Writes uncaught errors with their stack to the log (and stderr).
    static void installErrorHooks();

signals:
    void initialized();
    void failed(const QString& message);

private:
    QCoro::Task<> _initApp();
    QCoro::Task<> _restoreStates(TalkerService& talker);
    // Guarded restore of one holder: logs and, on failure, drops only that holder's stored state.
    QCoro::Task<> recoverState(TalkerService& talker, QString type, std::function<QCoro::Task<>()> restore);

    DependencyOptions m_options;
};

#pragma once
// The debug screen's holder: keeps the push token the push set-up obtained and requests test pushes
// to it. Lives for the whole run, so the token stays available to the screen.

#include "foundation/domain/async_status.h"
#include "foundation/domain/cubit.h"
#include "features/debug_mode/domain/test_repository.h"
#include "features/debug_mode/domain/test_state.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class TestCubit : public CUBIT_BASE(Cubit<TestState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the whole run, from the service locator")
    Q_PROPERTY(bool waiting READ waiting NOTIFY statusChanged)
    // The last test push request.
    Q_PROPERTY(AsyncStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString pushToken READ pushToken NOTIFY pushTokenChanged)
public:
    // The repository is a factory product: a new one per request.
    using RepositoryProvider = std::function<std::shared_ptr<TestRepository>()>;

    explicit TestCubit(RepositoryProvider repositories, QObject* parent = nullptr);

    Q_INVOKABLE void savePushToken(const QString& token);
    // From QML; the screen follows the state.
    Q_INVOKABLE void getTestPushNotification(const QString& token);
    // Completes when the request ended: done with data true, or done with the error.
    QCoro::Task<> requestTestPush(QString token);

    bool waiting() const { return state().stateSnapshot && state().stateSnapshot->isWaiting(); }
    QString pushToken() const { return state().pushToken.value_or(QString()); }
    AsyncStatus status() const { return AsyncStatus::of(state().stateSnapshot); }

signals:
    void statusChanged();
    void pushTokenChanged();

protected:
    void publish(const TestState& previous) override {
        if (changed(previous, &TestState::stateSnapshot)) emit statusChanged();
        if (changed(previous, &TestState::pushToken)) emit pushTokenChanged();
    }

private:
    RepositoryProvider m_repositories;
};

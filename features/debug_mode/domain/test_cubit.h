#pragma once
// The debug screen's holder: keeps the push token the push set-up obtained and requests test pushes
// to it. Lives for the whole run, so the token stays available to the screen.

#include "app/domain/cubit.h"
#include "features/debug_mode/domain/test_repository.h"
#include "features/debug_mode/domain/test_state.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class TestCubit : public Cubit<TestState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the whole run, from the service locator")
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
    Q_PROPERTY(QString pushToken READ pushToken NOTIFY stateChanged)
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

private:
    RepositoryProvider m_repositories;
};

/*
 * Declares the QML-facing holder of one login screen's state. It keeps a LoginState through its
 * Cubit base and turns changes of that state into Qt property notifications. QML reads waiting,
 * succeeded, username and password as values derived from the state, and drives the state through
 * startLogin, setUsername and setPassword, with login as the coroutine form of an attempt. publish
 * receives the previous state and fires only the notify signals whose field differs. Outcomes also
 * go out as loginFailed or loginSucceeded, and analytics names go to an optional sink that the
 * page builder may set.
 */
#pragma once

#include "foundation/domain/cubit.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth_scenarios/domain/login_state.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AuthGlobalCubit;

class LoginCubit : public CUBIT_BASE(Cubit<LoginState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY progressChanged)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY progressChanged)
    Q_PROPERTY(QString username READ username NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password NOTIFY passwordChanged)
public:
    LoginCubit(std::shared_ptr<AuthRepository> repository, AuthGlobalCubit* session, QObject* parent = nullptr);

    // A login started while another runs is ignored. The login text is sent trimmed.
    QCoro::Task<> login(QString password, QString phoneOrEmail);
    Q_INVOKABLE void startLogin(const QString& password, const QString& phoneOrEmail);
    Q_INVOKABLE void setUsername(const QString& value);
    Q_INVOKABLE void setPassword(const QString& value);
    // The analytics event of a press on "come_in" (sent before validation, whatever follows).
    Q_INVOKABLE void reportLoginPressed();
    void setEventSink(std::function<void(const QString&)> sink) { m_sendEvent = std::move(sink); }

    // An absent snapshot reads as not waiting, so before any snapshot is stored QML sees false.
    bool waiting() const { return state().loginStateSnapshot && state().loginStateSnapshot->isWaiting(); }
    // Both a missing snapshot and a snapshot whose data is absent or false read as false; only
    // data holding true counts as success.
    bool succeeded() const { return state().loginStateSnapshot && state().loginStateSnapshot->data.value_or(false); }
    // An unset username reads as an empty string, so QML always gets a string and never undefined.
    QString username() const { return state().username.value_or(QString()); }
    QString password() const { return state().password.value_or(QString()); }

signals:
    void progressChanged();
    void usernameChanged();
    void passwordChanged();
    // Emitted once per finished login, so screens react to each attempt (also a repeated failure).
    void loginFailed(const QString& message, const QString& code);
    void loginSucceeded();

protected:
    // waiting and succeeded both derive from loginStateSnapshot, so one progressChanged covers
    // both of them.
    void publish(const LoginState& previous) override {
        if (changed(previous, &LoginState::loginStateSnapshot)) emit progressChanged();
        if (changed(previous, &LoginState::username)) emit usernameChanged();
        if (changed(previous, &LoginState::password)) emit passwordChanged();
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
    // A QPointer becomes null when the session object is destroyed, so a stale session address is
    // never kept here.
    QPointer<AuthGlobalCubit> m_session;
    std::function<void(const QString&)> m_sendEvent;
};

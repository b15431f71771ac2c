/*
 * Holds the login form and runs the login. It sends the trimmed identifier and the password to the
 * repository; an answer with a token starts the app session. The outcome lands in
 * loginStateSnapshot and in loginSucceeded or loginFailed. A call made while one is waiting is
 * ignored.
 */
#include "features/auth_scenarios/domain/login_cubit.h"

#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/holder_call.h"
#include "features/auth/domain/auth_global_cubit.h"

#include <stdexcept>

using LoginSnapshot = AsyncSnapshot<bool, ErrorModel>;

LoginCubit::LoginCubit(std::shared_ptr<AuthRepository> repository, AuthGlobalCubit* session, QObject* parent)
    : Cubit<LoginState>(LoginState{}, parent), m_repository(std::move(repository)), m_session(session) {}

// Each edit copies the whole state, so the snapshot and the other field are kept.
void LoginCubit::setUsername(const QString& value) {
    LoginState s = state();
    s.username = value;
    emitState(std::move(s));
}

void LoginCubit::setPassword(const QString& value) {
    LoginState s = state();
    s.password = value;
    emitState(std::move(s));
}

void LoginCubit::reportLoginPressed() {
    // When m_sendEvent is unset, nothing is reported.
    if (m_sendEvent) m_sendEvent(QStringLiteral("Пользователь вошел в личный кабинет"));
}

void LoginCubit::startLogin(const QString& password, const QString& phoneOrEmail) { login(password, phoneOrEmail); }

QCoro::Task<> LoginCubit::login(QString password, QString phoneOrEmail) {
    if (waiting()) co_return;
    LoginState s = state();
    s.loginStateSnapshot = LoginSnapshot::waiting();
    emitState(s);
    // Handed to runCall as a callable rather than a started task, so the missing-repository
    // exception is raised from inside runCall.
    auto start = [&] {
        if (!m_repository) throw std::logic_error("no accounts repository");
        return m_repository->login(phoneOrEmail.trimmed(), std::move(password));
    };
    auto call = runCall(this, QStringLiteral("AuthRepository.login"), start);
    auto r = co_await call;
    // When runCall reports the call as dropped, neither the state nor the signals change.
    if (r.dropped()) co_return;
    std::optional<ErrorModel> error = std::move(r.error);
    if (r.value) {
        // A login answer without a token starts no session: shown as a failed login.
        if (!m_session || !m_session->onAuthorized(*r.value)) error = mapToErrorModel(nullptr);
    }
    // The state is read again because the form fields may have changed while the call was pending.
    s = state();
    if (error) {
        error->stacktrace = json::string();
        s.loginStateSnapshot = LoginSnapshot::withError(ConnectionState::done, *error);
        emitState(s);
        emit loginFailed(error->message, error->codeText());
    } else {
        s.loginStateSnapshot = LoginSnapshot::withData(ConnectionState::done, true);
        emitState(s);
        emit loginSucceeded();
    }
}

#include "moc_login_cubit.cpp"

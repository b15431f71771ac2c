#include "features/auth_scenarios/domain/login_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "features/auth/domain/auth_global_cubit.h"

#include <stdexcept>

using LoginSnapshot = AsyncSnapshot<bool, ErrorModel>;

LoginCubit::LoginCubit(std::shared_ptr<AuthRepository> repository, AuthGlobalCubit* session, QObject* parent)
    : Cubit<LoginState>(LoginState{}, parent), m_repository(std::move(repository)), m_session(session) {}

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
    if (m_sendEvent) m_sendEvent(QStringLiteral("Пользователь вошел в личный кабинет"));
}

void LoginCubit::startLogin(const QString& password, const QString& phoneOrEmail) { login(password, phoneOrEmail); }

QCoro::Task<> LoginCubit::login(QString password, QString phoneOrEmail) {
    if (waiting()) co_return;
    auto alive = this->alive();
    LoginState s = state();
    s.loginStateSnapshot = LoginSnapshot::waiting();
    emitState(s);
    std::optional<UserEntity> user;
    std::optional<ErrorModel> error;
    try {
        if (!m_repository) throw std::logic_error("no accounts repository");
        auto request = m_repository->login(phoneOrEmail.trimmed(), std::move(password));
        user = co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("AuthRepository.login"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return;
    if (user) {
        // A login answer without a token starts no session: shown as a failed login.
        if (!m_session || !m_session->onAuthorized(*user)) error = mapToErrorModel(nullptr);
    }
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

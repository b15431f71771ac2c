/*
 * Drives the account removal screen. It passes the password to the repository, which confirms it
 * and removes the account. It then ends the app session and reports success or failure through
 * state and signals. A call made while a removal is waiting is ignored.
 */
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"

#include "foundation/domain/holder_call.h"
#include "features/auth/domain/auth_global_cubit.h"

DeletePersonalAccountCubit::DeletePersonalAccountCubit(std::shared_ptr<AuthRepository> repository,
                                                       AuthGlobalCubit* session, std::optional<UserEntity> user,
                                                       QObject* parent)
    : Cubit<DeletePersonalAccountState>(DeletePersonalAccountState{}, parent), m_repository(std::move(repository)),
      m_session(session), m_user(std::move(user)) {}

void DeletePersonalAccountCubit::startDelete(const QString& password) { deletePersonalAccount(password); }

QCoro::Task<> DeletePersonalAccountCubit::deletePersonalAccount(QString password) {
    // With no user or no repository, the call returns without any state change or signal.
    if (!m_user || !m_repository || waiting()) co_return;
    auto alive = this->alive();
    // Kept in the frame: the holder may be gone when the answer comes.
    std::shared_ptr<AuthRepository> repository = m_repository;
    QPointer<AuthGlobalCubit> session = m_session;
    emitState(DeletePersonalAccountState::waiting());
    auto call = runCall(this, QStringLiteral("AuthRepository.deletePersonalAccount"),
                        repository->deletePersonalAccount(std::move(password), *m_user));
    auto r = co_await call;
    // The account is gone: its session ends even when the holder is gone.
    if (!r.failed() && session) {
        auto logOut = session->logOut();
        co_await logOut;
    }
    // From here on the cubit itself is touched, so a destroyed holder stops here, after its
    // session has already been ended.
    if (!alive) co_return;
    std::optional<ErrorModel> error = std::move(r.error);
    if (error) {
        // The stack trace is emptied before the error is put into the state.
        error->stacktrace = json::string();
        emitState(DeletePersonalAccountState::withError(ConnectionState::none, *error));
        emit failed(error->message);
    } else {
        emitState(DeletePersonalAccountState::withData(ConnectionState::done, true));
        emit deleted();
    }
}

#include "moc_delete_personal_account_cubit.cpp"

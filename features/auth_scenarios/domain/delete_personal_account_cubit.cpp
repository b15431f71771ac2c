#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "features/auth/domain/auth_global_cubit.h"

DeletePersonalAccountCubit::DeletePersonalAccountCubit(std::shared_ptr<AuthRepository> repository,
                                                       AuthGlobalCubit* session, std::optional<UserEntity> user,
                                                       QObject* parent)
    : Cubit<DeletePersonalAccountState>(DeletePersonalAccountState{}, parent), m_repository(std::move(repository)),
      m_session(session), m_user(std::move(user)) {}

void DeletePersonalAccountCubit::startDelete(const QString& password) { deletePersonalAccount(password); }

QCoro::Task<> DeletePersonalAccountCubit::deletePersonalAccount(QString password) {
    if (!m_user || !m_repository || waiting()) co_return;
    auto alive = this->alive();
    // Kept in the frame: the holder may be gone when the answer comes.
    std::shared_ptr<AuthRepository> repository = m_repository;
    QPointer<AuthGlobalCubit> session = m_session;
    emitState(DeletePersonalAccountState::waiting());
    std::optional<ErrorModel> error;
    try {
        auto request = repository->deletePersonalAccount(std::move(password), *m_user);
        co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("AuthRepository.deletePersonalAccount"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!error && session) {
        auto logOut = session->logOut();
        co_await logOut;
    }
    if (!alive) co_return;
    if (error) {
        error->stacktrace = json::string();
        emitState(DeletePersonalAccountState::withError(ConnectionState::none, *error));
        emit failed(error->message);
    } else {
        emitState(DeletePersonalAccountState::withData(ConnectionState::done, true));
        emit deleted();
    }
}

#include "moc_delete_personal_account_cubit.cpp"

/*
 * Runs the password-recovery request of RecoveryBloc. It moves the state to waiting and calls the
 * repository through runCall. On the result it sets onDone or onError, and then fires done, or
 * fires failed with the error's message and code.
 */
#include "features/auth_scenarios/domain/recovery_bloc.h"

#include "foundation/domain/holder_call.h"

#include <stdexcept>

RecoveryBloc::RecoveryBloc(std::shared_ptr<RecoveryPasswordRepository> repository, QObject* parent)
    : Cubit<RecoveryState>(RecoveryState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> RecoveryBloc::fetchedAccessRecovery(QString login) {
    // A request started while one is in flight returns at once and leaves the state unchanged.
    if (waiting()) co_return;
    emitState(RecoveryState{RecoveryState::Kind::waiting, std::nullopt});
    // The lambda captures by reference and moves login into the repository call, so it is meant to
    // run once, inside runCall.
    auto start = [&] {
        if (!m_repository) throw std::logic_error("no recovery repository");
        return m_repository->recoveryPassword(std::move(login));
    };
    auto call = runCall(this, QStringLiteral("RecoveryPasswordRepository.recoveryPassword"), start);
    auto r = co_await call;
    // For a dropped result, neither a state nor a signal is emitted.
    if (r.dropped()) co_return;
    const std::optional<ErrorModel>& error = r.error;
    if (error) {
        emitState(RecoveryState{RecoveryState::Kind::onError, error});
        emit failed(error->message, error->codeText());
    } else {
        emitState(RecoveryState{RecoveryState::Kind::onDone, std::nullopt});
        emit done();
    }
}

#include "moc_recovery_bloc.cpp"

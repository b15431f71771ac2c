#include "features/auth_scenarios/domain/recovery_bloc.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

#include <stdexcept>

RecoveryBloc::RecoveryBloc(std::shared_ptr<RecoveryPasswordRepository> repository, QObject* parent)
    : Cubit<RecoveryState>(RecoveryState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> RecoveryBloc::fetchedAccessRecovery(QString login) {
    if (waiting()) co_return;
    auto alive = this->alive();
    emitState(RecoveryState{RecoveryState::Kind::waiting, std::nullopt});
    std::optional<ErrorModel> error;
    try {
        if (!m_repository) throw std::logic_error("no recovery repository");
        auto request = m_repository->recoveryPassword(std::move(login));
        co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("RecoveryPasswordRepository.recoveryPassword"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return;
    if (error) {
        emitState(RecoveryState{RecoveryState::Kind::onError, error});
        emit failed(error->message, error->codeText());
    } else {
        emitState(RecoveryState{RecoveryState::Kind::onDone, std::nullopt});
        emit done();
    }
}

#include "moc_recovery_bloc.cpp"

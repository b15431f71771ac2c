#include "features/support/domain/write_appeal_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

WriteAppealCubit::WriteAppealCubit(std::shared_ptr<SupportRepository> repository, QObject* parent)
    : Cubit(WriteAppealState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> WriteAppealCubit::sendFeedback(AppealEntity appeal) {
    if (state().sendAppealState.isWaiting()) co_return;
    auto alive = this->alive();
    emitState({AsyncSnapshot<QString, ErrorModel>::waiting()});
    std::exception_ptr error;
    try {
        auto sending = m_repository->sendFeedback(appeal);
        co_await sending;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("SupportRepository.sendFeedback"), error);
    }
    if (!alive) co_return;
    if (error) emitState({AsyncSnapshot<QString, ErrorModel>::withError(ConnectionState::done, mapToErrorModel(error))});
    else emitState({AsyncSnapshot<QString, ErrorModel>::withData(ConnectionState::done, appeal.userEmail)});
}

#include "moc_write_appeal_cubit.cpp"

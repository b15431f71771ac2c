/*
 * Sends one appeal through the repository and moves the state to waiting, then to done with either
 * the appeal's e-mail address or the error.
 */
#include "features/support/domain/write_appeal_cubit.h"

#include "foundation/domain/holder_call.h"

WriteAppealCubit::WriteAppealCubit(std::shared_ptr<SupportRepository> repository, QObject* parent)
    : Cubit(WriteAppealState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> WriteAppealCubit::sendFeedback(AppealEntity appeal) {
    // A send already waiting makes this call return at once. A dropped call result emits no
    // further state.
    if (state().sendAppealState.isWaiting()) co_return;
    emitState({AsyncSnapshot<QString, ErrorModel>::waiting()});
    auto call = runCall(this, QStringLiteral("SupportRepository.sendFeedback"), m_repository->sendFeedback(appeal));
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.error) emitState({AsyncSnapshot<QString, ErrorModel>::withError(ConnectionState::done, *r.error)});
    else emitState({AsyncSnapshot<QString, ErrorModel>::withData(ConnectionState::done, appeal.userEmail)});
}

#include "moc_write_appeal_cubit.cpp"

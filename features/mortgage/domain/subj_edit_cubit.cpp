/*
 * Runs one subject registration through IMortageCalc and mirrors it in a single snapshot: waiting
 * while it runs, then the entity or the error.
 */
#include "features/mortgage/domain/subj_edit_cubit.h"

#include "foundation/domain/holder_call.h"

QCoro::Task<std::optional<bool>> SubjEditCubit::subjEdit(SubjEditDto body) {
    // A second call during a wait returns null and sends nothing.
    if (state().subjEditEntity.isWaiting()) co_return std::nullopt;
    emitState(SubjEditState{SubjEditState::Snapshot::waiting()});
    auto call = runCall(this, QStringLiteral("IMortageCalc.fetchSubjId"), m_calc->fetchSubjId(std::move(body)));
    auto r = co_await call;
    // Nothing further is emitted for a dropped call.
    if (r.dropped()) co_return std::nullopt;
    const std::optional<SubjEditEntity>& entity = r.value;
    if (!entity) {
        emitState(SubjEditState{SubjEditState::Snapshot::withError(ConnectionState::done, *r.error)});
        co_return std::nullopt;
    }
    emitState(SubjEditState{SubjEditState::Snapshot::withData(ConnectionState::done, *entity)});
    // True only when the answer has neither code nor message.
    co_return !entity->code && !entity->message;
}

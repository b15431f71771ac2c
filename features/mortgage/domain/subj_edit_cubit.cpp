#include "features/mortgage/domain/subj_edit_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

QCoro::Task<std::optional<bool>> SubjEditCubit::subjEdit(SubjEditDto body) {
    if (state().subjEditEntity.isWaiting()) co_return std::nullopt;
    auto alive = this->alive();
    emitState(SubjEditState{SubjEditState::Snapshot::waiting()});
    std::optional<SubjEditEntity> entity;
    std::optional<ErrorModel> error;
    try {
        auto call = m_calc->fetchSubjId(std::move(body));
        entity = co_await call;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.fetchSubjId"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return std::nullopt;
    if (!entity) {
        emitState(SubjEditState{SubjEditState::Snapshot::withError(ConnectionState::done, *error)});
        co_return std::nullopt;
    }
    emitState(SubjEditState{SubjEditState::Snapshot::withData(ConnectionState::done, *entity)});
    co_return !entity->code && !entity->message;
}

/*
 * Loads the information sheet's records through the repository and publishes each stage as a whole
 * new state. The stages are waiting, then done with either the records or the error with its stack
 * trace cleared. A dropped call leaves the waiting state in place. records() returns data only
 * once done.
 */
#include "features/dms/domain/dms_info_cubit.h"

#include "foundation/domain/holder_call.h"

DmsInfoCubit::DmsInfoCubit(std::shared_ptr<DMSRepository> repository, QObject* parent)
    : Cubit(DmsInfoState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> DmsInfoCubit::fetchDmsInfo() {
    using Snapshot = AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>;
    emitState(DmsInfoState{Snapshot::waiting()});
    auto start = [this] { return m_repository->fetchDmsInfo(); };
    auto call = runCall(this, QStringLiteral("DMSRepository.fetchDmsInfo"), start);
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.value) {
        emitState(DmsInfoState{Snapshot::withData(ConnectionState::done, std::move(*r.value))});
        co_return;
    }
    // Reached only without a value; the error also ends in done, so the sheet stops waiting either
    // way.
    ErrorModel error = *r.error;
    error.stacktrace = json::string();
    emitState(DmsInfoState{Snapshot::withError(ConnectionState::done, std::move(error))});
}

void DmsInfoCubit::startFetchDmsInfo() { fetchDmsInfo(); }

QList<DmsInfoEntity> DmsInfoCubit::records() const {
    return done() ? state().snapshot.data.value_or(QList<DmsInfoEntity>{}) : QList<DmsInfoEntity>{};
}

#include "moc_dms_info_cubit.cpp"

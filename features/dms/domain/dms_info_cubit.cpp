#include "features/dms/domain/dms_info_cubit.h"

#include "app/data/exceptions/map_to_error_model.h"

DmsInfoCubit::DmsInfoCubit(std::shared_ptr<DMSRepository> repository, QObject* parent)
    : Cubit(DmsInfoState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> DmsInfoCubit::fetchDmsInfo() {
    auto alive = this->alive();
    emitState(DmsInfoState{AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>::waiting()});
    std::optional<ErrorModel> failure;
    try {
        auto request = m_repository->fetchDmsInfo();
        QList<DmsInfoEntity> records = co_await request;
        if (!alive) co_return;
        emitState(DmsInfoState{AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>::withData(ConnectionState::done,
                                                                                        std::move(records))});
    } catch (const std::exception&) {
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !alive) co_return;
    failure->stacktrace = json::string();
    emitState(DmsInfoState{AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel>::withError(ConnectionState::done, *failure)});
}

void DmsInfoCubit::startFetchDmsInfo() { fetchDmsInfo(); }

QList<DmsInfoEntity> DmsInfoCubit::records() const {
    return done() ? state().snapshot.data.value_or(QList<DmsInfoEntity>{}) : QList<DmsInfoEntity>{};
}

#include "moc_dms_info_cubit.cpp"

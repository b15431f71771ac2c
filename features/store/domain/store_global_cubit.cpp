#include "features/store/domain/store_global_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/utils/decoder_registry.h"

using Snapshot = AsyncSnapshot<bool, ErrorModel>;

StoreGlobalCubit::StoreGlobalCubit(std::shared_ptr<StoreRepository> repository, IAppSecureStorage& storage,
                                   TalkerService& talker)
    : PersistedCubit(StoreGlobalState{}, storage, talker, QStringLiteral("StoreGlobalCubit")),
      m_repository(std::move(repository)) {}

void StoreGlobalCubit::fetchStoreSections(const QString& lang) { loadStoreSections(lang); }

QCoro::Task<> StoreGlobalCubit::loadStoreSections(QString lang) {
    auto alive = this->alive();
    emitState({state().listStoreEntity, Snapshot::waiting()});
    std::optional<QList<StoreEntity>> list;
    std::optional<ErrorModel> error;
    try {
        auto request = m_repository->getStoreSections(lang);
        list = co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("StoreRepository.getStoreSections"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return;
    if (list) emitState({std::move(list), Snapshot::withData(ConnectionState::done, true)});
    else emitState({state().listStoreEntity, Snapshot::withError(ConnectionState::done, *error)});
}

MARLEVO_DECODER(decoder_registry::storedValue<StoreGlobalState>("StoreGlobalCubit"))

#include "moc_store_global_cubit.cpp"

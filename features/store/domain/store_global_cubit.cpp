/*
 * Loads the store's product list through the repository and publishes each stage as state: waiting
 * while the request runs, then either the new list with a done snapshot carrying true, or the
 * previous list with the error. The state is persisted under the name "StoreGlobalCubit", and a
 * decoder is registered for that stored state.
 */
#include "features/store/domain/store_global_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/utils/decoder_registry.h"

using Snapshot = AsyncSnapshot<bool, ErrorModel>;

StoreGlobalCubit::StoreGlobalCubit(std::shared_ptr<StoreRepository> repository, IAppSecureStorage& storage,
                                   TalkerService& talker)
    : PersistedCubit(StoreGlobalState{}, storage, talker, QStringLiteral("StoreGlobalCubit")),
      m_repository(std::move(repository)) {}

// The returned task is dropped, so the load runs on its own and the caller gets no result or
// error.
void StoreGlobalCubit::fetchStoreSections(const QString& lang) { loadStoreSections(lang); }

QCoro::Task<> StoreGlobalCubit::loadStoreSections(QString lang) {
    // The previous list is kept while waiting, so a persisted list stays in the state during a
    // reload.
    emitState({state().listStoreEntity, Snapshot::waiting()});
    auto call = runCall(this, QStringLiteral("StoreRepository.getStoreSections"), m_repository->getStoreSections(lang));
    auto r = co_await call;
    // When runCall reports the call as dropped, no state is emitted.
    if (r.dropped()) co_return;
    if (r.value) emitState({std::move(r.value), Snapshot::withData(ConnectionState::done, true)});
    else emitState({state().listStoreEntity, Snapshot::withError(ConnectionState::done, *r.error)});
}

MARLEVO_DECODER(decoder_registry::storedValue<StoreGlobalState>("StoreGlobalCubit"))

#include "moc_store_global_cubit.cpp"

#pragma once

#include "foundation/domain/persisted_cubit.h"
#include "features/store/domain/store_global_state.h"
#include "features/store/domain/store_repository.h"

#include <memory>

// The store's product list; persisted, so the last list received is shown again offline.
class StoreGlobalCubit : public CUBIT_BASE(PersistedCubit<StoreGlobalState>) {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
public:
    StoreGlobalCubit(std::shared_ptr<StoreRepository> repository, IAppSecureStorage& storage, TalkerService& talker);
    // Starts the load for a language; the caller does not wait.
    Q_INVOKABLE void fetchStoreSections(const QString& lang);
    QCoro::Task<> loadStoreSections(QString lang);
    bool loading() const { return state().asyncSnapshot && state().asyncSnapshot->isWaiting(); }

private:
    std::shared_ptr<StoreRepository> m_repository;
};

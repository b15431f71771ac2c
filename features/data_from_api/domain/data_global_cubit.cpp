/*
 * Holds the documents list in a cubit persisted under the DataGlobalCubit key. Each successful
 * load replaces the whole list, and documentByAlias answers lookups from the current state.
 */
#include "features/data_from_api/domain/data_global_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/utils/decoder_registry.h"
DataGlobalCubit::DataGlobalCubit(std::shared_ptr<DataRepository> repository, IAppSecureStorage& storage,
                                 TalkerService& talker)
    : PersistedCubit(DataGlobalState{}, storage, talker, QStringLiteral("DataGlobalCubit")),
      m_repository(std::move(repository)) {}

// Starts the coroutine and drops its task, so the caller never learns the outcome.
void DataGlobalCubit::fetchDocuments(const QString& lang) { loadDocuments(lang); }

QCoro::Task<> DataGlobalCubit::loadDocuments(QString lang) {
    auto call = runCall(this, QStringLiteral("DataRepository.fetchDocuments"), m_repository->fetchDocuments(lang));
    auto r = co_await call;
    // On a failure the list loaded earlier (or restored) stays.
    if (r.dropped() || !r.value) co_return;
    emitState({std::move(*r.value)});
}

std::optional<DocumentEntity> DataGlobalCubit::documentByAlias(const QString& alias) const {
    std::optional<DocumentEntity> found;
    for (const auto& d : state().documents) {
        if (d.alias != alias) continue;
        // A second match ends the search with nothing, so a duplicated alias reads as no document.
        if (found) return std::nullopt;
        found = d;
    }
    return found;
}

MARLEVO_DECODER(decoder_registry::storedValue<DataGlobalState>("DataGlobalCubit"))

#include "moc_data_global_cubit.cpp"

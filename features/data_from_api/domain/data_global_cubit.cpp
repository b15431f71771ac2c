#include "features/data_from_api/domain/data_global_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/utils/decoder_registry.h"
DataGlobalCubit::DataGlobalCubit(std::shared_ptr<DataRepository> repository, IAppSecureStorage& storage,
                                 TalkerService& talker)
    : PersistedCubit(DataGlobalState{}, storage, talker, QStringLiteral("DataGlobalCubit")),
      m_repository(std::move(repository)) {}

void DataGlobalCubit::fetchDocuments(const QString& lang) { loadDocuments(lang); }

QCoro::Task<> DataGlobalCubit::loadDocuments(QString lang) {
    auto alive = this->alive();
    std::optional<QList<DocumentEntity>> documents;
    try {
        auto request = m_repository->fetchDocuments(lang);
        documents = co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("DataRepository.fetchDocuments"), std::current_exception());
        // The list loaded earlier (or restored) stays.
    }
    if (!alive || !documents) co_return;
    emitState({std::move(*documents)});
}

std::optional<DocumentEntity> DataGlobalCubit::documentByAlias(const QString& alias) const {
    std::optional<DocumentEntity> found;
    for (const auto& d : state().documents) {
        if (d.alias != alias) continue;
        if (found) return std::nullopt;
        found = d;
    }
    return found;
}

MARLEVO_DECODER(decoder_registry::storedValue<DataGlobalState>("DataGlobalCubit"))

#include "moc_data_global_cubit.cpp"

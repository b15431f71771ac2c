#pragma once

#include "foundation/domain/persisted_cubit.h"
#include "features/data_from_api/domain/data_global_state.h"
#include "features/data_from_api/domain/data_repository.h"

#include <memory>
#include <optional>

// The insurer's documents for the interface language, kept across restarts.
class DataGlobalCubit : public CUBIT_BASE(PersistedCubit<DataGlobalState>) {
    Q_OBJECT
public:
    DataGlobalCubit(std::shared_ptr<DataRepository> repository, IAppSecureStorage& storage, TalkerService& talker);
    // Starts the load; a failure keeps the current list.
    Q_INVOKABLE void fetchDocuments(const QString& lang);
    QCoro::Task<> loadDocuments(QString lang);
    // The one document with this alias; none when missing or ambiguous.
    std::optional<DocumentEntity> documentByAlias(const QString& alias) const;

private:
    std::shared_ptr<DataRepository> m_repository;
};

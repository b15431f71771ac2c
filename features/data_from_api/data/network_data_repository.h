/*
 * The network-backed documents repository. It shares ownership of its DataApi, and its static
 * decoder can be used without an instance.
 */
#pragma once

#include "features/data_from_api/data/data_api.h"
#include "features/data_from_api/domain/data_repository.h"

#include <memory>

class NetworkDataRepository : public DataRepository {
public:
    explicit NetworkDataRepository(std::shared_ptr<DataApi> api) : m_api(std::move(api)) {}
    QCoro::Task<QList<DocumentEntity>> fetchDocuments(QString lang) override;
    // The documents under "data".
    static QList<DocumentEntity> readDocuments(const HttpResponse& response);

private:
    std::shared_ptr<DataApi> m_api;
};

/*
 * Declares the network-backed store repository over a StoreApi and the base URL for pictures.
 */
#pragma once

#include "features/store/data/store_api.h"
#include "features/store/domain/store_repository.h"

#include <memory>

class NetworkStoreRepository : public StoreRepository {
public:
    // baseUrl prefixes every picture path that readStoreSections produces.
    NetworkStoreRepository(std::shared_ptr<StoreApi> api, QString baseUrl)
        : m_api(std::move(api)), m_baseUrl(std::move(baseUrl)) {}
    // Awaits StoreApi for the language and decodes the response.
    QCoro::Task<QList<StoreEntity>> getStoreSections(QString lang) override;
    // The sections under "data", their pictures on `baseUrl`.
    static QList<StoreEntity> readStoreSections(const HttpResponse& response, const QString& baseUrl);

private:
    std::shared_ptr<StoreApi> m_api;
    QString m_baseUrl;
};

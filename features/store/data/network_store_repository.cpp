#include "features/store/data/network_store_repository.h"

#include "app/data/network/response_body.h"
#include "features/store/data/store_dto.h"

QCoro::Task<QList<StoreEntity>> NetworkStoreRepository::getStoreSections(QString lang) {
    auto request = m_api->getResponseStoreSections(lang);
    const HttpResponse response = co_await request;
    QList<StoreEntity> out;
    for (const auto& dto : fromJson<QList<StoreDto>>(dataOf(response))) out.append(dto.toEntity(m_baseUrl));
    co_return out;
}

#include "features/store/data/network_store_repository.h"

#include "app/data/exceptions/invalid_response_exception.h"
#include "features/store/data/store_dto.h"

QCoro::Task<QList<StoreEntity>> NetworkStoreRepository::getStoreSections(QString lang) {
    auto request = m_api->getResponseStoreSections(lang);
    const HttpResponse response = co_await request;
    if (response.data.is_null()) throw InvalidResponseException();
    if (!response.data.is_object()) throw JsonDecodeError({}, "expected object");
    const auto* data = response.data.get_object().if_contains("data");
    if (!data) throw JsonDecodeError("data", "missing");
    QList<StoreEntity> out;
    for (const auto& dto : fromJson<QList<StoreDto>>(*data)) out.append(dto.toEntity(m_baseUrl));
    co_return out;
}

/*
 * Fetches the store sections for a language and decodes them with StoreDto from under "data",
 * putting picture paths on the base URL. The decoder is also registered by name with a sample base
 * URL.
 */
#include "features/store/data/network_store_repository.h"

#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"
#include "features/store/data/store_dto.h"

QList<StoreEntity> NetworkStoreRepository::readStoreSections(const HttpResponse& response, const QString& baseUrl) {
    // The per-item decoding is StoreDto::toEntity, which gets baseUrl for the image paths.
    return entitiesUnderData<StoreDto>(response, baseUrl);
}
MARLEVO_DECODER(decoder_registry::answer(
    "NetworkStoreRepository::readStoreSections",
    [](const HttpResponse& r) { return NetworkStoreRepository::readStoreSections(r, decoder_registry::sampleBaseUrl()); }, {"StoreDto"}))

QCoro::Task<QList<StoreEntity>> NetworkStoreRepository::getStoreSections(QString lang) {
    // The raw response is decoded only after it arrives. Decoding runs through the same static
    // function that the registry uses.
    auto request = m_api->getResponseStoreSections(lang);
    const HttpResponse response = co_await request;
    co_return readStoreSections(response, m_baseUrl);
}

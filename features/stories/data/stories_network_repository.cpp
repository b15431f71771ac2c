/*
 * Fetches stories for a language through the API and decodes the records under the answer's "data"
 * into entities.
 */
#include "features/stories/data/stories_network_repository.h"

#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"
#include "features/stories/data/stories_dto.h"

// It is static so the registration below can call it without an instance, against a sample base
// URL.
QList<StoriesEntity> StoriesNetworkRepository::readStories(const HttpResponse& response, const QString& baseUrl) {
    return entitiesUnderData<StoriesDTO>(response, baseUrl);
}
MARLEVO_DECODER(decoder_registry::answer(
    "StoriesNetworkRepository::readStories",
    [](const HttpResponse& r) { return StoriesNetworkRepository::readStories(r, decoder_registry::sampleBaseUrl()); }, {"StoriesDTO"}))

QCoro::Task<QList<StoriesEntity>> StoriesNetworkRepository::fetchStories(QString lang) {
    auto request = m_api->getResponseStories(lang);
    const HttpResponse response = co_await request;
    co_return readStories(response, m_baseUrl);
}

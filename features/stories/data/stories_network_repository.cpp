#include "features/stories/data/stories_network_repository.h"

#include "app/data/network/response_body.h"
#include "features/stories/data/stories_dto.h"

QCoro::Task<QList<StoriesEntity>> StoriesNetworkRepository::fetchStories(QString lang) {
    auto request = m_api->getResponseStories(lang);
    const HttpResponse response = co_await request;
    QList<StoriesEntity> out;
    for (const auto& dto : fromJson<QList<StoriesDTO>>(dataOf(response))) out.append(dto.toEntity(m_baseUrl));
    co_return out;
}

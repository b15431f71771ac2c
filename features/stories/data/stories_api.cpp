/*
 * Requests /api/v1/stories with a lang query item and returns the raw HTTP response.
 */
#include "features/stories/data/stories_api.h"

QCoro::Task<HttpResponse> StoriesApi::getResponseStories(QString lang) {
    QueryItems query{{QStringLiteral("lang"), lang}};
    auto request = m_client.get(QStringLiteral("/api/v1/stories"), query);
    co_return co_await request;
}

#include "features/store/data/store_api.h"

// Sends GET "/api/v1/buys" with a single "lang" query item and returns the raw response unchanged.
QCoro::Task<HttpResponse> StoreApi::getResponseStoreSections(QString lang) {
    QueryItems query{{QStringLiteral("lang"), lang}};
    auto request = m_client.get(QStringLiteral("/api/v1/buys"), query);
    co_return co_await request;
}

/*
 * GETs the mobile documents list, passing the language as the lang query item.
 */
#include "features/data_from_api/data/data_api.h"

QCoro::Task<HttpResponse> DataApi::getResponseDocument(QString lang) {
    QueryItems query{{QStringLiteral("lang"), lang}};
    auto request = m_client.get(QStringLiteral("/api/v1/mobile-documents"), query);
    co_return co_await request;
}

/*
 * Sends a GET for the office list and returns the response undecoded.
 */
#include "features/offices/data/office_api.h"

QCoro::Task<HttpResponse> OfficeApi::getResponseOfficeList() {
    auto request = m_client.get(QStringLiteral("/api/v1/offices"));
    co_return co_await request;
}

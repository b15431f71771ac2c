#include "features/profile/data/profile_details_api.h"

QCoro::Task<HttpResponse> ProfileDetailsApi::getResponseProfileDetails(json::object body, QString lang) {
    // The language goes through the query builder, so it is percent-encoded.
    HttpRequest r = HttpRequest::post(QStringLiteral("/api/v1/ais/subjInfo"), std::move(body));
    r.query = QueryItems{{QStringLiteral("lang"), lang}};
    r.withAccessToken();
    auto request = m_client.send(std::move(r));
    co_return co_await request;
}

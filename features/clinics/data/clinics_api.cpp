/*
 * Posts both ids as a JSON body to the hospital list endpoint and flags the request to carry the
 * cabinet's access token.
 */
#include "features/clinics/data/clinics_api.h"

#include "libs/base/json_codec.h"

QCoro::Task<HttpResponse> ClinicsApi::getResponseClinicsList(QString agrIsn, QString groupIsn) {
    json::object body;
    body["AgrIsn"] = toStd(agrIsn);
    body["GroupIsn"] = toStd(groupIsn);
    HttpRequest r = HttpRequest::post(QStringLiteral("/api/profile/get-hospital-list"), std::move(body));
    r.withExtra(QStringLiteral("dmsAccessToken"), true);
    auto request = m_client.send(std::move(r));
    co_return co_await request;
}

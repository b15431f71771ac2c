#pragma once
// One call per endpoint of the medical-cabinet server, on its own client. Bodies are JSON objects
// with their keys in the order the server expects; profile calls ask for the cabinet token.

#include "foundation/data/network/dms_dio_container.h"
#include "foundation/data/network/http_client.h"
#include "features/dms/domain/dms_auth_data_entity.h"

class DmsApi {
public:
    explicit DmsApi(DmsDioContainer& container) : m_client(container.client()) {}
    explicit DmsApi(HttpClient& client) : m_client(client) {}
    HttpClient& client() { return m_client; }

    QCoro::Task<HttpResponse> checkServiceAvailability();
    QCoro::Task<HttpResponse> checkAgreement(QString policyNumber);
    QCoro::Task<HttpResponse> setConfirmedConsent(DmsAuthDataEntity entity);
    QCoro::Task<HttpResponse> auth(DmsAuthDataEntity entity);
    QCoro::Task<HttpResponse> fetchAgreementData(QString medObjIsn);
    QCoro::Task<HttpResponse> fetchPolicyData(QString medObjIsn);
    QCoro::Task<HttpResponse> getMedNote(QString medObjIsn);
    QCoro::Task<HttpResponse> fetchServiceData(QString medObjIsn);
    QCoro::Task<HttpResponse> fetchDmsLinkPayment(QString docIsn);
    QCoro::Task<HttpResponse> createDmsVzr(QString medObjIsn, QString latinName);
    // HEAD on the absolute URL, without the cabinet token.
    QCoro::Task<HttpResponse> checkAvailableUrl(QString url);

private:
    QCoro::Task<HttpResponse> profilePost(QString path, json::object body);
    HttpClient& m_client;
};

#pragma once

#include "foundation/data/network/dms_dio_container.h"

class ClinicsApi {
public:
    explicit ClinicsApi(DmsDioContainer& container) : m_client(container.client()) {}
    explicit ClinicsApi(HttpClient& client) : m_client(client) {}
    // The clinics of the cabinet's policy; carries the cabinet token.
    QCoro::Task<HttpResponse> getResponseClinicsList(QString agrIsn, QString groupIsn);

private:
    HttpClient& m_client;
};

#pragma once

#include "features/clinics/data/clinics_api.h"
#include "features/clinics/domain/clinics_repository.h"

#include <memory>

class ClinicsRepositoryNetwork : public ClinicsRepository {
public:
    explicit ClinicsRepositoryNetwork(std::shared_ptr<ClinicsApi> api) : m_api(std::move(api)) {}
    // Fails with InvalidResponseException (no body), AppException ("error": true, no code) or a
    // decoding error ("hospitals" not a list, a key of another type).
    QCoro::Task<QList<MapEntity>> fetchClinicsListEntity(QString agrIsn, QString groupIsn) override;
    // The answer's clinics, with the same failures (also what the decoding benchmark runs).
    static QList<MapEntity> clinicsFromResponse(const HttpResponse& response);

private:
    std::shared_ptr<ClinicsApi> m_api;
};

#pragma once

#include "features/offices/data/office_api.h"
#include "features/offices/domain/offices_repository.h"

#include <memory>

class MapRepositoryNetwork : public OfficesRepository {
public:
    explicit MapRepositoryNetwork(std::shared_ptr<OfficeApi> api) : m_api(std::move(api)) {}
    // Fails with InvalidResponseException (no body), AppException ("error": true) or a decoding
    // error (a key of another type).
    QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() override;
    // The answer's places, with the same failures (also what the decoding benchmark runs).
    static QList<MapEntity> officesFromResponse(const HttpResponse& response);

private:
    std::shared_ptr<OfficeApi> m_api;
};

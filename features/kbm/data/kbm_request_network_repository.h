#pragma once

#include "foundation/data/network/http_response.h"
#include "features/kbm/domain/kbm_request_repository.h"

class DioContainer;
class HttpClient;

class KBMRequestNetworkRepository : public KBMRequestRepository {
public:
    explicit KBMRequestNetworkRepository(DioContainer& dio);

    static constexpr const char* listPath = "/api/v1/kbm/list";
    static constexpr const char* sendPath = "/api/v1/kbm/send";
    static constexpr const char* detailsPath = "/api/v1/kbm/request-info/";

    QCoro::Task<QList<PreviousKBMRequestEntity>> fetchPreviousKBMRequest() override;
    QCoro::Task<> sendKBMRequest(KBMRequestEntity request) override;
    QCoro::Task<KbmRequestDetailsEntity> fetchKbmRequestDetails(QString id) override;

    // The history rows, read by position.
    static QList<PreviousKBMRequestEntity> readHistory(const json::value& body);
    // "Answer"."Form": chapters and their parts in document order.
    static KbmRequestDetailsEntity readDetails(const json::value& body);
    // The details path: the id is one path segment, every reserved character escaped.
    static QString detailsPathOf(const QString& id);

private:
    HttpClient& m_client;
};

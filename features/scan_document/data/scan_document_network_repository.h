#pragma once
// Recognition over the personal-account server: a multipart upload starts the task, then the task
// is fetched by its id. No call carries the user's token.

#include "foundation/data/network/http_response.h"
#include "features/scan_document/domain/scan_document_repository.h"

class DioContainer;

class ScanDocumentNetworkRepository : public ScanDocumentRepository {
public:
    explicit ScanDocumentNetworkRepository(DioContainer& dio) : m_dio(dio) {}
    QCoro::Task<ScanDocumentEntity> scanDocument(QString file, QList<ScanDocumentType> types,
                                                 std::optional<QString> taskId) override;

    // The task id of the upload's answer; none fails.
    static QString readTaskId(const HttpResponse& response);
    // The task's answer; "error": true fails with its message.
    static ScanDocumentEntity readTask(const HttpResponse& response);

private:
    DioContainer& m_dio;
};

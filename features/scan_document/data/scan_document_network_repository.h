#pragma once
// Recognition over the personal-account server: a multipart upload starts the task, then the task
// is fetched by its id. No call carries the user's token.

#include "features/scan_document/domain/scan_document_repository.h"

class DioContainer;

class ScanDocumentNetworkRepository : public ScanDocumentRepository {
public:
    explicit ScanDocumentNetworkRepository(DioContainer& dio) : m_dio(dio) {}
    QCoro::Task<ScanDocumentEntity> scanDocument(QString file, QList<ScanDocumentType> types,
                                                 std::optional<QString> taskId) override;

private:
    DioContainer& m_dio;
};

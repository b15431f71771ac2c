#pragma once
// Recognition of a photographed document: starts a task for the picture (no task id) or fetches
// the task's current answer.

#include "features/scan_document/domain/scan_document_entity.h"
#include "features/scan_document/domain/scan_document_type.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include <optional>

class ScanDocumentRepository {
public:
    virtual ~ScanDocumentRepository() = default;
    // `file` is the path of the picture on the device.
    virtual QCoro::Task<ScanDocumentEntity> scanDocument(QString file, QList<ScanDocumentType> types,
                                                         std::optional<QString> taskId) = 0;
};

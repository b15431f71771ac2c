/*
 * The documents data contract: one coroutine that gives the documents for a language.
 */
#pragma once

#include "features/data_from_api/domain/document_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class DataRepository {
public:
    virtual ~DataRepository() = default;
    virtual QCoro::Task<QList<DocumentEntity>> fetchDocuments(QString lang) = 0;
};

#pragma once
// The insurer's document list as a fixed answer, and one document of it.

#include "features/data_from_api/domain/data_repository.h"

class FixedDocuments : public DataRepository {
public:
    explicit FixedDocuments(QList<DocumentEntity> documents) : m_documents(std::move(documents)) {}
    QCoro::Task<QList<DocumentEntity>> fetchDocuments(QString) override { co_return m_documents; }

private:
    QList<DocumentEntity> m_documents;
};

inline DocumentEntity document(const QString& alias, const QString& url) {
    DocumentEntity d;
    d.alias = alias;
    d.urlDocument = url;
    return d;
}

#pragma once
// The insurer's document list as a fixed answer, and one document of it.

#include "features/data_from_api/domain/data_repository.h"
#include "tests/support/answer_later.h"

class FixedDocuments : public DataRepository {
public:
    explicit FixedDocuments(QList<DocumentEntity> documents) : m_documents(std::move(documents)) {}
    QCoro::Task<QList<DocumentEntity>> fetchDocuments(QString) override {
        QList<DocumentEntity> copy = m_documents; // GCC 12 moves a member named by co_return
        co_await test_support::answerLater();
        co_return copy;
    }

private:
    QList<DocumentEntity> m_documents;
};

inline DocumentEntity document(const QString& alias, const QString& url) {
    DocumentEntity d;
    d.alias = alias;
    d.urlDocument = url;
    return d;
}

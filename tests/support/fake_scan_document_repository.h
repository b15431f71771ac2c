#pragma once
// A recognition back end that answers with the given documents in turn (the last one again once
// they run out) and records how often it was asked.

#include "foundation/data/exceptions/app_exception.h"
#include "features/scan_document/domain/scan_document_repository.h"
#include "tests/support/answer_later.h"

#include <QList>

class FakeScanDocumentRepository : public ScanDocumentRepository {
public:
    QList<ScanDocumentEntity> answers;
    int calls = 0;
    QCoro::Task<ScanDocumentEntity> scanDocument(QString, QList<ScanDocumentType>, std::optional<QString>) override {
        ++calls;
        const int call = calls;
        co_await test_support::answerLater();
        if (answers.isEmpty()) throw AppException::withMessage(QStringLiteral("no recognition scripted"));
        co_return answers.at(qMin(call, int(answers.size())) - 1);
    }
};

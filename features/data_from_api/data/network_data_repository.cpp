#include "features/data_from_api/data/network_data_repository.h"

#include "app/data/network/response_body.h"
#include "features/data_from_api/data/document_dto.h"

QCoro::Task<QList<DocumentEntity>> NetworkDataRepository::fetchDocuments(QString lang) {
    auto request = m_api->getResponseDocument(lang);
    const HttpResponse response = co_await request;
    QList<DocumentEntity> out;
    for (const auto& dto : fromJson<QList<DocumentDTO>>(dataOf(response))) out.append(dto.toEntity());
    co_return out;
}

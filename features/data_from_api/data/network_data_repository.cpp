#include "features/data_from_api/data/network_data_repository.h"

#include "app/data/exceptions/invalid_response_exception.h"
#include "features/data_from_api/data/document_dto.h"

QCoro::Task<QList<DocumentEntity>> NetworkDataRepository::fetchDocuments(QString lang) {
    auto request = m_api->getResponseDocument(lang);
    const HttpResponse response = co_await request;
    if (response.data.is_null()) throw InvalidResponseException();
    if (!response.data.is_object()) throw JsonDecodeError({}, "expected object");
    const auto* data = response.data.get_object().if_contains("data");
    if (!data) throw JsonDecodeError("data", "missing");
    QList<DocumentEntity> out;
    for (const auto& dto : fromJson<QList<DocumentDTO>>(*data)) out.append(dto.toEntity());
    co_return out;
}

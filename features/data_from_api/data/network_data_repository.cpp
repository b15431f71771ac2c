/*
 * Fetches the documents for a language and decodes the answer with readDocuments. readDocuments
 * converts each DocumentDTO under the body's data key into an entity, and the decoder registry
 * also exposes it by name.
 */
#include "features/data_from_api/data/network_data_repository.h"

#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"
#include "features/data_from_api/data/document_dto.h"

QList<DocumentEntity> NetworkDataRepository::readDocuments(const HttpResponse& response) {
    return entitiesUnderData<DocumentDTO>(response);
}
MARLEVO_DECODER(decoder_registry::answer("NetworkDataRepository::readDocuments", &NetworkDataRepository::readDocuments,
                                         {"DocumentDTO"}))

QCoro::Task<QList<DocumentEntity>> NetworkDataRepository::fetchDocuments(QString lang) {
    auto request = m_api->getResponseDocument(lang);
    const HttpResponse response = co_await request;
    co_return readDocuments(response);
}

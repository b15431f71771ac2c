/*
 * A null id becomes an empty text and any other id its decimal digits; null texts become empty.
 */
#include "features/data_from_api/data/document_dto.h"

DocumentEntity DocumentDTO::toEntity() const {
    return DocumentEntity{id ? QString::number(*id) : QString(), name.value_or(QString()),
                          description.value_or(QString()), document.value_or(QString()),
                          documentEng.value_or(QString()), alias.value_or(QString()), urlDocument.value_or(QString())};
}

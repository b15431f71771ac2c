/*
 * The documents cubit's state: the whole list, comparable and described for persistence.
 */
#pragma once

#include "features/data_from_api/domain/document_entity.h"

#include <QList>

struct DataGlobalState {
    QList<DocumentEntity> documents;
    bool operator==(const DataGlobalState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DataGlobalState, (), (documents))

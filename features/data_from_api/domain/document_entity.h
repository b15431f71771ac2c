#pragma once

#include "libs/base/json_codec.h"

struct DocumentEntity {
    QString id;
    QString name;
    QString description;
    QString document;
    QString documentEng;
    QString alias;        // the key screens ask for
    QString urlDocument;  // the address that is opened
    bool operator==(const DocumentEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DocumentEntity, (), (id, name, description, document, documentEng, alias, urlDocument))

/*
 * Describes the documents' wire form for the JSON codec. Members are decoded under their own
 * names, except two that are renamed to snake case.
 */
#pragma once

#include "libs/base/json_codec.h"
#include "features/data_from_api/domain/document_entity.h"

// One document of the answer: texts may be null; "id" is an integer or null.
struct DocumentDTO {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> document;
    std::optional<QString> documentEng;
    std::optional<QString> alias;
    std::optional<QString> urlDocument;

    DocumentEntity toEntity() const;
    bool operator==(const DocumentDTO&) const = default;
};
BOOST_DESCRIBE_STRUCT(DocumentDTO, (), (id, name, description, document, documentEng, alias, urlDocument))

template <> struct JsonKeyOf<DocumentDTO> {
    // Maps a member name to its JSON key: documentEng reads document_eng, urlDocument reads
    // url_document, and every other member keeps its own name.
    static constexpr const char* name(std::string_view m) {
        if (m == "documentEng") return "document_eng";
        if (m == "urlDocument") return "url_document";
        return m.data();
    }
};

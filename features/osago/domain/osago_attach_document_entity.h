#pragma once
// One document whose photo the back office asks for ("set-scan-list").

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

struct OSAGOAttachDocumentEntity {
    std::optional<QString> docId;   // becomes the photo's imageType and the upload's "doc_id"
    std::optional<QString> docName; // shown above the slot
    std::optional<QString> maxSize;
    std::optional<QString> fileExists;

    bool operator==(const OSAGOAttachDocumentEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOAttachDocumentEntity, (), (docId, docName, maxSize, fileExists))
OSAGO_NAMED_TEXT_FORM(OSAGOAttachDocumentEntity)

#pragma once
// The document photos of an OSAGO draft: the documents asked for, one slot per document at the
// same position, and whether the customer confirmed them. Stored inside the draft.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/utils/json_convertors.h"
#include "features/osago/domain/osago_attach_document_entity.h"
#include "features/osago/domain/osago_insured_document_entity.h"

#include "features/osago/domain/osago_text_form.h"

#include <QList>
#include <QStringList>

#include <optional>

// The progress of an OSAGO back-office request (no result value, only progress and error).
using OSAGORequestSnapshot = StoredAsyncSnapshot<bool, ErrorModel>;

struct OSAGOAttachDocumentState {
    std::optional<OSAGORequestSnapshot> asyncSnapshot;
    QList<OSAGOAttachDocumentEntity> documents;
    QList<OSAGOInsuredDocumentEntity> addedDocuments;
    bool isDocumentsReady = false;

    bool operator==(const OSAGOAttachDocumentState&) const = default;
    // At least one slot holds a photo for a known document.
    bool hasAnyPhoto() const;
    // The image files of the filled slots.
    QStringList photoPaths() const;
};
BOOST_DESCRIBE_STRUCT(OSAGOAttachDocumentState, (), (asyncSnapshot, documents, addedDocuments, isDocumentsReady))
OSAGO_NAMED_TEXT_FORM(OSAGOAttachDocumentState)

inline QStringList OSAGOAttachDocumentState::photoPaths() const {
    QStringList out;
    for (const auto& slot : addedDocuments)
        if (!slot.imagePath.isEmpty()) out << slot.imagePath;
    return out;
}

inline bool OSAGOAttachDocumentState::hasAnyPhoto() const {
    for (const auto& slot : addedDocuments)
        if (!slot.imageType.isEmpty()) return true;
    return false;
}

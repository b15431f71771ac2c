#pragma once
// QML's view of an OSAGO request snapshot. States store a snapshot in its persisted form, which
// keeps no progress or error; screens need both.

#include "features/osago/domain/osago_attach_document_state.h"

inline json::value osagoSnapshotJson(const std::optional<OSAGORequestSnapshot>& snapshot) {
    if (!snapshot) return nullptr;
    return JsonCodec<AsyncSnapshot<bool, ErrorModel>>::encode(*snapshot);
}

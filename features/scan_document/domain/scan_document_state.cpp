/*
 * Gives the scanner state its readable text and its JSON form, writing only the payload of the
 * current case.
 */
#include "features/scan_document/domain/scan_document_state.h"

QString ScanDocumentState::text() const {
    switch (kind) {
    case Kind::initial: return QStringLiteral("ScanDocumentState.initial()");
    case Kind::openCamera: return QStringLiteral("ScanDocumentState.openCamera()");
    case Kind::closeCamera: return QStringLiteral("ScanDocumentState.closeCamera()");
    case Kind::waiting: return QStringLiteral("ScanDocumentState.waiting()");
    // Only data and failure print a payload. The other cases print just their name.
    case Kind::data: return QStringLiteral("ScanDocumentState.data(scanDocument: ") + toText(scanDocument) + ')';
    case Kind::failure: return QStringLiteral("ScanDocumentState.failure(error: ") + error.text() + ')';
    }
    // This is reached only when kind holds a value outside the enum, and it gives an empty string.
    return {};
}

// Example: a failure state gives {"kind": "failure", "error": {...}} and has no scanDocument key.
json::value JsonCodec<ScanDocumentState>::encode(const ScanDocumentState& v) {
    json::object o;
    o["kind"] = toJson(v.kind);
    if (v.kind == ScanDocumentState::Kind::data) o["scanDocument"] = toJson(v.scanDocument);
    if (v.kind == ScanDocumentState::Kind::failure) o["error"] = v.error.toJson();
    return o;
}

// Payload keys are read whenever they are present, whatever the kind. as_object and at throw when
// the value is not an object or has no "kind" key.
ScanDocumentState JsonCodec<ScanDocumentState>::decode(const json::value& v) {
    const auto& o = v.as_object();
    ScanDocumentState s;
    s.kind = fromJson<ScanDocumentState::Kind>(o.at("kind"));
    if (const auto* d = o.if_contains("scanDocument")) s.scanDocument = fromJson<ScanDocumentEntity>(*d);
    if (const auto* e = o.if_contains("error")) s.error = ErrorModel::fromJson(*e);
    return s;
}

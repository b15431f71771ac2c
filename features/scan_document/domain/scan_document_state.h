#pragma once
// The scanner's state: one of six cases; `data` carries the recognised document, `failure` the
// error shown to the user. Cases without fields are equal to any instance of the same case.

#include "foundation/data/exceptions/error_model.h"
#include "features/scan_document/domain/scan_document_entity.h"

#include <boost/describe.hpp>

struct ScanDocumentState {
    enum class Kind { initial, openCamera, closeCamera, waiting, data, failure };
    BOOST_DESCRIBE_NESTED_ENUM(Kind, initial, openCamera, closeCamera, waiting, data, failure)

    Kind kind = Kind::initial;
    ScanDocumentEntity scanDocument;   // data only
    ErrorModel error;                  // failure only

    static ScanDocumentState initial() { return {}; }
    static ScanDocumentState openCamera() { return {Kind::openCamera, {}, {}}; }
    static ScanDocumentState closeCamera() { return {Kind::closeCamera, {}, {}}; }
    static ScanDocumentState waiting() { return {Kind::waiting, {}, {}}; }
    static ScanDocumentState data(ScanDocumentEntity e) { return {Kind::data, std::move(e), {}}; }
    static ScanDocumentState failure(ErrorModel e) { return {Kind::failure, {}, std::move(e)}; }

    bool operator==(const ScanDocumentState& o) const {
        if (kind != o.kind) return false;
        if (kind == Kind::data) return scanDocument == o.scanDocument;
        if (kind == Kind::failure) return error == o.error;
        return true;
    }
    QString text() const;
};

// QML sees {"kind": "...", "scanDocument": {...}} or {"kind": "failure", "error": {...}}.
template <> struct JsonCodec<ScanDocumentState> {
    static json::value encode(const ScanDocumentState& v);
    static ScanDocumentState decode(const json::value& v);
};
template <> struct TextForm<ScanDocumentState> {
    static QString text(const ScanDocumentState& v) { return v.text(); }
};

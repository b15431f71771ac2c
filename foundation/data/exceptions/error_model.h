#pragma once
// The one failure value that reaches a state holder's state and the screen: a message for the user,
// plus optional error, details (the answer's status message), code (the line shown under the
// message) and stack trace. Optional fields are JSON values; null means absent. `httpStatus` is the
// status of the answer that failed, for the rules that act on it (a refused token); it is a fact of
// the run, kept out of the JSON and text forms.

#include "libs/base/json_codec.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct ErrorModel {
    Q_GADGET
    QML_VALUE_TYPE(errorModel)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString code READ codeText)
public:
    QString message;
    json::value error;
    json::value details;
    json::value code;
    json::value stacktrace;
    std::optional<int> httpStatus;

    bool operator==(const ErrorModel&) const = default;

    // The answer's status was 401 or 403: the server refused the token.
    bool refusedToken() const { return httpStatus == 401 || httpStatus == 403; }

    // The code as shown: the text itself, another value in JSON form, or empty when absent.
    QString codeText() const;
    // "ErrorModel(message: ..., error: ..., details: ..., code: ..., stacktrace: ...)"
    QString text() const;
    json::value toJson() const;
    // "message" must be a text; the other keys are taken as they are.
    static ErrorModel fromJson(const json::value& v);
};

// Text form of a loose value: a text as it is, null as "null", anything else as JSON.
QString looseValueText(const json::value& v);

size_t qHash(const ErrorModel& e, size_t seed = 0) noexcept;

template <> struct JsonCodec<ErrorModel> {
    static json::value encode(const ErrorModel& v) { return v.toJson(); }
    static ErrorModel decode(const json::value& v) { return ErrorModel::fromJson(v); }
};
template <> struct TextForm<ErrorModel> {
    static QString text(const ErrorModel& v) { return v.text(); }
};

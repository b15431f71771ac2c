/*
 * Gives ErrorModel its text, JSON and hash forms and registers it as a stored value under
 * "ErrorModel". Decoding requires only the message; absent optional keys become JSON null.
 * httpStatus is in none of these forms, so a JSON round trip drops it and the hash leaves it out.
 */
#include "foundation/data/exceptions/error_model.h"

#include "foundation/utils/decoder_registry.h"

#include <QHash>

QString looseValueText(const json::value& v) {
    if (v.is_null()) return QStringLiteral("null");
    if (v.is_string()) return fromStd(v.get_string());
    return serializeJson(v);
}

QString ErrorModel::codeText() const {
    // Null code gives an empty text here, while looseValueText would give "null" as text() shows
    // it.
    if (code.is_null()) return {};
    return looseValueText(code);
}

QString ErrorModel::text() const {
    return QStringLiteral("ErrorModel(message: ") + message + QStringLiteral(", error: ") + looseValueText(error)
        + QStringLiteral(", details: ") + looseValueText(details) + QStringLiteral(", code: ") + looseValueText(code)
        + QStringLiteral(", stacktrace: ") + looseValueText(stacktrace) + ')';
}

json::value ErrorModel::toJson() const {
    json::object o;
    o["message"] = JsonCodec<QString>::encode(message);
    o["error"] = error;
    o["details"] = details;
    o["code"] = code;
    o["stacktrace"] = stacktrace;
    return o;
}

ErrorModel ErrorModel::fromJson(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    const auto& o = v.get_object();
    ErrorModel m;
    const json::value* message = o.if_contains("message");
    if (!message) throw JsonDecodeError("message", "missing required text");
    try {
        m.message = JsonCodec<QString>::decode(*message);
    } catch (const JsonDecodeError& e) {
        // A decode error inside the message is rethrown with the key as prefix, so the failing
        // path names "message".
        throw e.prefixed("message");
    }
    auto take = [&](const char* key) {
        const json::value* p = o.if_contains(key);
        return p ? *p : json::value(nullptr);
    };
    m.error = take("error");
    m.details = take("details");
    m.code = take("code");
    m.stacktrace = take("stacktrace");
    return m;
}

// JSON members are hashed through their serialized text.
size_t qHash(const ErrorModel& e, size_t seed) noexcept {
    return qHashMulti(seed, e.message, serializeJson(e.error), serializeJson(e.details), serializeJson(e.code),
                      serializeJson(e.stacktrace));
}

// Stored inside the states of failed requests.
MARLEVO_DECODER(decoder_registry::storedValue<ErrorModel>("ErrorModel"))

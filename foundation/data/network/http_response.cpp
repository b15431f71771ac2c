/*
 * Turns answer bytes into the decoded JSON body and tells when a body meant as JSON could not be
 * parsed; decodeBody and unreadableJson share isJsonType's reading of the media type before any
 * ';' parameters.
 */
#include "foundation/data/network/http_response.h"

#include "libs/base/json_codec.h"

namespace {
bool isJsonType(const QString& contentType) {
    // "application/problem+json; charset=utf-8" reduces to "application/problem+json", which the
    // "+json" suffix accepts.
    const QString mime = contentType.section(';', 0, 0).trimmed().toLower();
    return mime == QStringLiteral("application/json") || mime == QStringLiteral("text/json")
        || mime.endsWith(QStringLiteral("+json"));
}
} // namespace

boost::json::value HttpResponse::decodeBody(const QByteArray& bytes, const QString& contentType) {
    if (bytes.trimmed().isEmpty()) return nullptr;
    // Without a content type the body is tried as JSON; with another type it stays text.
    if (contentType.isEmpty() || isJsonType(contentType)) {
        if (auto v = tryParseJson(boost::json::string_view(bytes.constData(), std::size_t(bytes.size())))) return std::move(*v);
    }
    // The round trip through QString replaces invalid UTF-8 sequences, so the JSON string holds
    // valid text.
    const QByteArray utf8 = QString::fromUtf8(bytes).toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

bool HttpResponse::unreadableJson() const {
    if (!data.is_string() || rawBody.trimmed().isEmpty()) return false;
    const QString type = headers.valueOr(QStringLiteral("Content-Type"));
    if (!type.isEmpty() && !isJsonType(type)) return false;
    return !tryParseJson(boost::json::string_view(rawBody.constData(), std::size_t(rawBody.size())));
}

HttpResponse HttpResponse::withBody(boost::json::value data, int statusCode) {
    HttpResponse r;
    r.statusCode = statusCode;
    r.data = std::move(data);
    return r;
}

/*
 * Builds the client's exception and renders its printable text from the kind and the message.
 */
#include "foundation/data/network/http_error.h"

HttpError::HttpError(Kind kind, QString message, HttpRequest request, std::optional<HttpResponse> response)
    : m_kind(kind), m_message(std::move(message)), m_request(std::move(request)), m_response(std::move(response)) {
    // what() returns a pointer that must outlive the call, so the text is rendered once here and
    // kept in m_what.
    m_what = text().toStdString();
}

QString HttpError::kindName(Kind kind) {
    switch (kind) {
    case Kind::connection: return QStringLiteral("connection");
    case Kind::timeout: return QStringLiteral("timeout");
    case Kind::badResponse: return QStringLiteral("badResponse");
    case Kind::cancelled: return QStringLiteral("cancelled");
    case Kind::tooLarge: return QStringLiteral("tooLarge");
    // unknown shares the fallback return below, which also covers any value outside the listed
    // kinds.
    case Kind::unknown: break;
    }
    return QStringLiteral("unknown");
}

QString HttpError::text() const {
    // For example, Kind::timeout with the message "late" gives "HttpError [timeout]: late".
    return QStringLiteral("HttpError [%1]: %2").arg(kindName(m_kind), m_message);
}

/*
 * Builds requests through the get and post factories and answers what the client asks of one:
 * whether it carries a body, whether it changes server state, which statuses succeed and what its
 * full URL is. uri() joins baseUrl and path, then appends encodeQueryItems' output after any query
 * the path already holds.
 */
#include "foundation/data/network/http_request.h"

#include "libs/base/url_policy.h"

HttpRequest HttpRequest::get(const QString& path, QueryItems query) {
    HttpRequest r;
    r.method = "GET";
    r.path = path;
    r.query = std::move(query);
    return r;
}

HttpRequest HttpRequest::post(const QString& path, boost::json::value json) {
    HttpRequest r;
    r.method = "POST";
    r.path = path;
    // A null JSON value leaves the body as monostate, so hasBody() reports false.
    if (!json.is_null()) r.body = std::move(json);
    return r;
}

HttpRequest HttpRequest::post(const QString& path, FormData form) {
    HttpRequest r;
    r.method = "POST";
    r.path = path;
    r.body = std::move(form);
    return r;
}

bool HttpRequest::hasBody() const {
    if (std::holds_alternative<std::monostate>(body)) return false;
    if (auto* j = std::get_if<boost::json::value>(&body)) return !j->is_null();
    return true;
}

bool HttpRequest::changingState() const {
    if (changesState) return *changesState;
    return method != "GET" && method != "HEAD";
}

bool HttpRequest::statusIsValid(int status) const {
    if (validateStatus) return validateStatus(status);
    return status >= 200 && status < 300;
}

QByteArray encodeQueryItems(const QueryItems& items) {
    QByteArray out;
    for (const auto& [key, value] : items) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QUrl HttpRequest::uri() const {
    QString full;
    if (UrlPolicy::isWebAddressText(path)) {
        full = path;
    } else {
        full = baseUrl;
        const bool baseSlash = full.endsWith('/');
        if (path.startsWith('/')) full += baseSlash ? path.mid(1) : path;
        else if (!path.isEmpty()) full += (baseSlash ? QString() : QStringLiteral("/")) + path;
    }
    QUrl url(full, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        // Items from a query already written in the path stay first; the encoded items follow
        // after '&'.
        QByteArray q = url.query(QUrl::FullyEncoded).toUtf8();
        if (!q.isEmpty()) q += '&';
        q += encodeQueryItems(query);
        url.setQuery(QString::fromLatin1(q), QUrl::TolerantMode);
    }
    return url;
}

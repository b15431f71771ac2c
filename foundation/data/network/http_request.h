#pragma once
// One request as it travels through the interceptors: method, path relative to the client's base
// URL, query, ordered headers, body, the `extra` options (travel with the request, never sent) and
// the status rule.

#include "foundation/data/network/cancel_token.h"
#include "foundation/data/network/form_data.h"
#include "foundation/data/network/http_headers.h"

#include <boost/json.hpp>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

// Bytes sent as they are, with their content type.
struct RawBody {
    QByteArray bytes;
    QString contentType = QStringLiteral("application/octet-stream");
    bool operator==(const RawBody&) const = default;
};

using HttpBody = std::variant<std::monostate, boost::json::value, FormData, RawBody>;
using QueryItems = QList<std::pair<QString, QString>>;

struct HttpRequest {
    QByteArray method = "GET";
    // Empty: the client's base URL. A path that is an absolute http(s) URL ignores the base.
    QString baseUrl;
    QString path;
    // Appended to the URL with every reserved character encoded.
    QueryItems query;
    HttpHeaders headers;
    HttpBody body;
    QVariantMap extra;
    // Decides which statuses succeed; empty means 200..299.
    std::function<bool(int)> validateStatus;
    // Overrides of the client's time-outs for this request.
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    // The whole exchange, redirects included, ends within this however the server trickles.
    std::optional<std::chrono::milliseconds> deadline;
    std::shared_ptr<CancelToken> cancelToken;
    bool followRedirects = true;
    // Whether the call changes something on the server (a logout, a removal, an application);
    // unset: by its method, GET and HEAD only read. Such a request goes out once.
    std::optional<bool> changesState;

    static HttpRequest get(const QString& path, QueryItems query = {});
    static HttpRequest post(const QString& path, boost::json::value json = nullptr);
    static HttpRequest post(const QString& path, FormData form);

    HttpRequest& withExtra(const QString& key, const QVariant& value = true) { extra.insert(key, value); return *this; }
    HttpRequest& withHeader(const QString& name, const QString& value) { headers.set(name, value); return *this; }
    // The option of protected calls: the auth interceptor adds the user's token.
    HttpRequest& withAccessToken() { return withExtra(QStringLiteral("accessToken"), true); }
    HttpRequest& acceptAnyStatus() { validateStatus = [](int) { return true; }; return *this; }
    // Marks a call that changes state whatever its method: it is never sent twice without the customer.
    HttpRequest& goesOnce() { changesState = true; return *this; }

    bool changingState() const;

    bool hasBody() const;
    bool statusIsValid(int status) const;
    // The full URL: base + path + query.
    QUrl uri() const;
};

// Percent-encodes everything but the unreserved characters, so a value can never add a query key.
QByteArray encodeQueryItems(const QueryItems& items);

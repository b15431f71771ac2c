#pragma once
// An answer: status, status message, decoded body (JSON; a non-JSON body arrives as a JSON
// string, an empty one as null), the raw bytes and the headers, plus the request that produced it.

#include "foundation/data/network/http_headers.h"
#include "foundation/data/network/http_request.h"

#include <boost/json.hpp>

#include <QByteArray>
#include <QString>
#include <QUrl>

struct HttpResponse {
    int statusCode = 0;
    QString statusMessage;
    boost::json::value data;
    QByteArray rawBody;
    HttpHeaders headers;
    // The request as it went out (after the interceptors) and the address that finally answered.
    HttpRequest request;
    QUrl url;
    int redirectCount = 0;

    // Decodes a body the way the client does (JSON by content type; otherwise text; empty -> null).
    static boost::json::value decodeBody(const QByteArray& bytes, const QString& contentType);
    // A body given as JSON (or of no stated type) that is none: its text was kept as it came.
    bool unreadableJson() const;
    // An answer of `statusCode` carrying `data` as its decoded body (what the answer readers take).
    static HttpResponse withBody(boost::json::value data, int statusCode = 200);
};

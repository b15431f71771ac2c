#pragma once
// The client's failure: a transport failure (no answer), a time-out, a cancelled request, or an
// answer whose status the request's rule refuses (then `response` carries status, message and body),
// or an answer larger than the client takes (refused before it is read).

#include "foundation/data/network/http_request.h"
#include "foundation/data/network/http_response.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

class HttpError : public std::exception {
public:
    enum class Kind { connection, timeout, badResponse, cancelled, tooLarge, unknown };

    HttpError(Kind kind, QString message, HttpRequest request, std::optional<HttpResponse> response = std::nullopt);

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const HttpRequest& request() const { return m_request; }
    const std::optional<HttpResponse>& response() const { return m_response; }
    // 0 without an answer.
    int statusCode() const { return m_response ? m_response->statusCode : 0; }

    static QString kindName(Kind kind);
    // "HttpError [badResponse]: <message>"; the address is left out on purpose (queries may hold codes).
    QString text() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_message;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    std::string m_what;
};

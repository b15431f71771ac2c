#pragma once
// HTTP logger of the log service: each request (method, URL, body, headers) and each answer or
// failure (method, URL, status, status message, body) becomes an HTTP entry of the log.
// Credentials and personal data never reach the log: "Authorization" and "X-Auth-Token" and every
// body, query or form field whose name holds "password", "code", "token" or names personal data,
// an identity document's issuer and issue date among them (isSensitiveKey, in any case and with
// or without "_") are masked, and so are a person's first
// name beside a surname, phone or mail, a form field captioned with personal data, and the user
// column of the bonus-malus history. Flags and nulls stay readable.

#include "foundation/data/network/interceptor.h"

#include <QPointer>
#include <QString>

class TalkerService;

class TalkerHttpLogger : public Interceptor {
public:
    explicit TalkerHttpLogger(TalkerService& talker);

    void onRequest(HttpRequest& request) override;
    void onResponse(HttpResponse& response) override;
    std::optional<HttpResponse> onError(HttpError& error) override;

    static const QString mask;
    static bool isSensitiveKey(const QString& key);
    static bool isSensitiveHeader(const QString& name);
    static boost::json::value redact(const boost::json::value& v);
    // JSON indented by two blanks.
    static QString pretty(const boost::json::value& v);
    static QString describeUrl(const QUrl& url);

private:
    QPointer<TalkerService> m_talker;
};

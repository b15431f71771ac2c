#pragma once
// A small HTTPS server on 127.0.0.1 with a self-signed certificate made for the test (openssl
// command-line tool). Clients trust certificate() to reach it.

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include <utility>

// A self-signed certificate for 127.0.0.1 and its key, made in `dir` with the openssl tool;
// `failure` says why there is none.
struct TestTlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
    QString failure;
    static TestTlsIdentity make(const QTemporaryDir& dir);
};

class TlsTestServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray contentType = "image/png";
        QByteArray body;
        // Sent instead of the real length when set (to announce a size).
        QByteArray contentLength;
        // Further header lines, e.g. {"Location", ...} for a redirect.
        QList<std::pair<QByteArray, QByteArray>> headers;
    };

    explicit TlsTestServer(QObject* parent = nullptr);

    bool isReady() const { return m_port != 0; }
    const QString& failure() const { return m_failure; }
    QSslCertificate certificate() const { return m_certificate; }
    QUrl url(const QString& path) const;

    void on(const QString& path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    // The answer for every path without one of its own (none: 404).
    void setFallback(Answer answer) { m_fallback = std::move(answer); }
    const QStringList& requestedPaths() const { return m_requested; }
    // A header of each request, in order of arrival (empty where it was not sent).
    QList<QByteArray> requestHeaders(const QByteArray& name) const;
    // Connections clients opened, a TLS handshake they then broke off included.
    int connections() const { return m_connections; }
    // Forgets the requests and connections seen so far.
    void clearRequests() { m_requested.clear(); m_headers.clear(); m_connections = 0; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void respond(QTcpSocket* socket, const Answer& answer);

    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QMap<QString, Answer> m_answers;
    std::optional<Answer> m_fallback;
    QStringList m_requested;
    QList<QList<std::pair<QByteArray, QByteArray>>> m_headers;
    QString m_failure;
    quint16 m_port = 0;
    int m_connections = 0;
};

/*
 * Serves HTTPS on a free loopback port with a certificate that the openssl command-line tool makes
 * for the test, and records what clients send. TestTlsIdentity::make writes a self-signed RSA key
 * and certificate into the temporary directory and loads both. The constructor feeds them to
 * sslSetup, listens, and counts connections. handleRequest logs each request's path and headers in
 * parallel lists, then answers from the per-path map or the fallback, else returns false so
 * missingHandler sends a 404. respond writes the whole HTTP/1.1 answer by hand.
 */
#include "tests/support/tls_test_server.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

TestTlsIdentity TestTlsIdentity::make(const QTemporaryDir& dir) {
    TestTlsIdentity out;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // A time-out after 30 s and a non-zero exit both end here, with the tool's stderr in `failure`
    // and the certificate and key left empty.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        out.failure = QStringLiteral("openssl failed: ") + QString::fromUtf8(openssl.readAllStandardError());
        return out;
    }
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("cannot read the test certificate");
        return out;
    }
    out.certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    out.key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    return out;
}

TlsTestServer::TlsTestServer(QObject* parent) : QAbstractHttpServer(parent) {
    // m_dir is the first member, so it is already constructed here, and the key files live as long
    // as the server does.
    const TestTlsIdentity identity = TestTlsIdentity::make(m_dir);
    if (!identity.failure.isEmpty()) {
        m_failure = identity.failure;
        return;
    }
    m_certificate = identity.certificate;
    sslSetup(m_certificate, identity.key);
    // Port 0 lets the system pick a free port; listen returns 0 when it cannot bind, which
    // isReady() reports.
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) {
        m_failure = QStringLiteral("cannot listen on 127.0.0.1");
        return;
    }
    // Counted as they arrive, before any handshake: a client that refuses the certificate has
    // still reached the server.
    for (QTcpServer* server : servers()) {
        // After sslSetup the listeners are QSslServer, whose handshake signal fires per connection
        // before any certificate check; a plain QTcpServer is counted on newConnection instead.
        if (auto* tls = qobject_cast<QSslServer*>(server))
            connect(tls, &QSslServer::startedEncryptionHandshake, this, [this] { ++m_connections; });
        else
            connect(server, &QTcpServer::newConnection, this, [this] { ++m_connections; });
    }
}

QUrl TlsTestServer::url(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path));
}

bool TlsTestServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Only the path is kept, so the query never affects which answer is chosen.
    const QString path = request.url().path();
    m_requested << path;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // m_requested and m_headers grow together, so index i in both lists describes the same
    // request.
    for (const auto& h : request.headers()) headers.emplaceBack(h.first, h.second);
    m_headers << headers;
    auto it = m_answers.constFind(path);
    if (it != m_answers.cend()) {
        respond(socket, *it);
        return true;
    }
    if (m_fallback) {
        respond(socket, *m_fallback);
        return true;
    }
    // Returning false lets the base class call missingHandler.
    return false;
}

QList<QByteArray> TlsTestServer::requestHeaders(const QByteArray& name) const {
    QList<QByteArray> out;
    for (const auto& headers : m_headers) {
        // An absent header leaves an empty value, and a repeated one keeps its last occurrence.
        QByteArray value;
        for (const auto& [n, v] : headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0) value = v;
        out << value;
    }
    return out;
}

void TlsTestServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    // contentLength stays empty, so the real body length of 9 is announced.
    respond(socket, Answer{404, "text/plain", "not found", {}});
}

void TlsTestServer::respond(QTcpSocket* socket, const Answer& answer) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
    out += "Content-Type: " + answer.contentType + "\r\n";
    // A set contentLength replaces the real length: a 10-byte body with contentLength "1000"
    // announces 1000 bytes but sends only 10.
    out += "Content-Length: "
           + (answer.contentLength.isEmpty() ? QByteArray::number(answer.body.size()) : answer.contentLength) + "\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    // The socket is flushed but not closed here, despite the Connection: close line.
    socket->write(out);
    socket->flush();
}

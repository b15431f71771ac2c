#include "tests/support/tls_test_server.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>

TlsTestServer::TlsTestServer(QObject* parent) : QAbstractHttpServer(parent) {
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        m_failure = QStringLiteral("openssl failed: ") + QString::fromUtf8(openssl.readAllStandardError());
        return;
    }
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) {
        m_failure = QStringLiteral("cannot read the test certificate");
        return;
    }
    m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    const QSslKey privateKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    sslSetup(m_certificate, privateKey);
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) m_failure = QStringLiteral("cannot listen on 127.0.0.1");
}

QUrl TlsTestServer::url(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path));
}

bool TlsTestServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QString path = request.url().path();
    m_requested << path;
    QList<std::pair<QByteArray, QByteArray>> headers;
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
    return false;
}

QList<QByteArray> TlsTestServer::requestHeaders(const QByteArray& name) const {
    QList<QByteArray> out;
    for (const auto& headers : m_headers) {
        QByteArray value;
        for (const auto& [n, v] : headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0) value = v;
        out << value;
    }
    return out;
}

void TlsTestServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    respond(socket, Answer{404, "text/plain", "not found", {}});
}

void TlsTestServer::respond(QTcpSocket* socket, const Answer& answer) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
    out += "Content-Type: " + answer.contentType + "\r\n";
    out += "Content-Length: "
           + (answer.contentLength.isEmpty() ? QByteArray::number(answer.body.size()) : answer.contentLength) + "\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    socket->write(out);
    socket->flush();
}

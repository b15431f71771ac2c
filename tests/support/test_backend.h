#pragma once
// Loopback stand-in for both back-ends: an HTTP server on 127.0.0.1 (free port) that answers per
// method + path from a script and records every request exactly as it arrived.
//
//   TestBackend server;
//   server.on("POST", "/api/v1/login", TestBackend::json(R"({"data": {"apiToken": "t"}})"));
//   ... point the client at server.url() ...
//   QCOMPARE(server.last().header("appVersion"), "1.0.0");

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class TestBackend : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Request {
        QByteArray method;
        QByteArray target;   // the request target as sent: path and query, still encoded
        QString path;        // decoded path without the query
        QUrlQuery query;
        Headers headers;     // names as sent
        QByteArray body;

        std::optional<QByteArray> header(const QByteArray& name) const;   // case-insensitive
        bool hasHeader(const QByteArray& name) const { return header(name).has_value(); }
        QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
        // The body parsed as JSON (throws on malformed text).
        boost::json::value json() const;
        // Parts of a multipart/form-data body.
        struct Part {
            Headers headers;
            QString name;
            std::optional<QString> fileName;
            QByteArray contentType;
            QByteArray body;
        };
        QList<Part> multipart() const;
    };

    struct Answer {
        int status = 200;
        QByteArray reason;            // empty: the usual phrase for the status
        QByteArray body;
        Headers headers;
        std::chrono::milliseconds delay{0};
        bool silent = false;          // never answer (the connection stays open)
        bool dropped = false;         // close the connection without a byte of an answer
        // Above zero: the body goes out one byte per interval (headers at once).
        std::chrono::milliseconds trickle{0};
        // Close the connection after this many bytes of the body (the full length is announced).
        // An answer to a HEAD sends only its status and headers, Content-Length announcing the body.
        std::optional<qsizetype> cutAfter;

        Answer& withHeader(const QByteArray& name, const QByteArray& value) { headers.emplaceBack(name, value); return *this; }
        Answer& after(std::chrono::milliseconds d) { delay = d; return *this; }
        Answer& withStatus(int s) { status = s; return *this; }
        Answer& cutAfterBytes(qsizetype n) { cutAfter = n; return *this; }
    };
    using Handler = std::function<Answer(const Request&)>;

    // A JSON answer; `text` is JSON text (kept byte for byte, so key order stays as written).
    static Answer json(const QByteArray& text, int status = 200);
    static Answer json(const boost::json::value& value, int status = 200);
    static Answer raw(const QByteArray& body, const QByteArray& contentType = "text/plain; charset=utf-8", int status = 200);
    static Answer empty(int status = 200);
    static Answer redirect(const QUrl& to, int status = 302);
    static Answer never();
    // The line drops after the request arrived whole and before any byte of its answer.
    static Answer dropped();
    // A JSON answer whose body of `size` bytes arrives one byte per interval: each byte is traffic,
    // so no receive time-out ends it.
    static Answer trickling(std::chrono::milliseconds interval, int size = 100000);

    explicit TestBackend(QObject* parent = nullptr);
    // Over https with this certificate and key (the client must trust the certificate).
    TestBackend(const QSslCertificate& certificate, const QSslKey& key, QObject* parent = nullptr);

    QUrl url() const;                 // "http://127.0.0.1:<port>" ("https" when secure)
    QUrl url(const QString& path) const;
    quint16 port() const { return m_port; }

    // Scripts: the same method + path again replaces the earlier answer. Matching ignores the query.
    void on(const QByteArray& method, const QString& path, Answer answer);
    void on(const QByteArray& method, const QString& path, Handler handler);
    // Answers in turn; the last one repeats.
    void onSequence(const QByteArray& method, const QString& path, QList<Answer> answers);
    void setFallback(Answer answer) { m_fallback = std::move(answer); } // default: 404 {"message": "Not found"}
    void clearRoutes() { m_routes.clear(); }

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& path) const;
    const Request& last() const;
    int count() const { return int(m_requests.size()); }
    void clearRequests() { m_requests.clear(); }
    // Spins the event loop until n requests arrived in total (false on time-out).
    bool waitForRequests(int n, std::chrono::milliseconds timeout = std::chrono::seconds(5));

signals:
    void requestReceived();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void respond(QPointer<QTcpSocket> socket, const Answer& answer, bool head);

    std::map<std::pair<QByteArray, QString>, Handler> m_routes;
    Answer m_fallback;
    QList<Request> m_requests;
    quint16 m_port = 0;
    bool m_secure = false;
};

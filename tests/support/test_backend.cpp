/*
 * A local HTTP server for tests. Routes are keyed by upper-case method and decoded path, and map
 * to handlers that return a canned Answer; every request is recorded before it is answered.
 * handleRequest records the request and looks up its route, falling back to a JSON 404. respond()
 * then writes the status line, headers and Content-Length by hand, and can wait first, cut the
 * body short, send it one byte at a time, send nothing, or close the connection. Request parses
 * its body as JSON or multipart. The server listens on a free localhost port, plain or TLS.
 */
#include "tests/support/test_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QRegularExpression>
#include <QTimer>

namespace json = boost::json;

namespace {
// Upper-case names, so a lookup matches the upper-cased method that on() stores.
QByteArray methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// An unknown code gets the phrase "Status" (418 gives "HTTP/1.1 418 Status"); an Answer's own
// reason overrides this in respond().
QByteArray reasonPhrase(int status) {
    static const std::map<int, QByteArray> phrases = {
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {204, "No Content"},
        {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"}, {304, "Not Modified"},
        {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
        {400, "Bad Request"}, {401, "Unauthorized"}, {403, "Forbidden"}, {404, "Not Found"},
        {405, "Method Not Allowed"}, {409, "Conflict"}, {422, "Unprocessable Entity"}, {429, "Too Many Requests"},
        {500, "Internal Server Error"}, {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
    auto it = phrases.find(status);
    return it != phrases.end() ? it->second : QByteArray("Status");
}

std::optional<QByteArray> findHeader(const TestBackend::Headers& headers, const QByteArray& name) {
    // Names compare case-insensitively; for a repeated header the first one wins.
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

// A parameter of a header value such as `form-data; name="file"; filename="a.jpg"`.
std::optional<QString> headerParam(const QByteArray& value, const QByteArray& param) {
    // Group 1 is the parameter's name; group 3 is a quoted value with its quotes removed, and
    // group 2 is otherwise the unquoted text up to the next semicolon.
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*([A-Za-z*-]+)\\s*=\\s*(\"([^\"]*)\"|[^;]*)"));
    auto it = re.globalMatch(QString::fromUtf8(value));
    while (it.hasNext()) {
        const auto m = it.next();
        // For name="file" this returns file; for charset=utf-8 it returns the trimmed text; an
        // empty quoted value gives an empty string instead of falling back to group 2.
        if (m.captured(1).compare(QString::fromLatin1(param), Qt::CaseInsensitive) == 0)
            return m.capturedLength(3) || m.captured(2).startsWith('"') ? m.captured(3) : m.captured(2).trimmed();
    }
    return std::nullopt;
}
} // namespace

std::optional<QByteArray> TestBackend::Request::header(const QByteArray& name) const { return findHeader(headers, name); }

json::value TestBackend::Request::json() const {
    // The throwing overload of boost::json::parse: a body that is not valid JSON throws.
    return json::parse(json::string_view(body.constData(), std::size_t(body.size())));
}

QList<TestBackend::Request::Part> TestBackend::Request::multipart() const {
    QList<Part> parts;
    // Without a Content-Type header, or without a boundary parameter in it, there are no parts.
    const auto type = header("Content-Type");
    if (!type) return parts;
    const auto boundary = headerParam(*type, "boundary");
    if (!boundary) return parts;
    const QByteArray delimiter = "--" + boundary->toUtf8();
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // A "--" right after the delimiter marks the closing one; otherwise the CRLF that ends the
        // delimiter line is skipped.
        if (body.mid(pos, 2) == "--") break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n") pos += 2;
        // A part ends at the CRLF before the next delimiter; a part with no delimiter after it is
        // not returned.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0) break;
        const QByteArray chunk = body.mid(pos, next - pos);
        // Headers and body divide at the first blank line; without one, the whole chunk is the
        // body and there are no headers.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        Part part;
        const QByteArray head = split >= 0 ? chunk.left(split) : QByteArray();
        part.body = split >= 0 ? chunk.mid(split + 4) : chunk;
        // Split on LF and trimmed, so the CR of each CRLF goes too; a line with no name before its
        // colon is skipped.
        for (const auto& line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype colon = l.indexOf(':');
            if (colon <= 0) continue;
            part.headers.emplaceBack(l.left(colon).trimmed(), l.mid(colon + 1).trimmed());
        }
        if (auto d = findHeader(part.headers, "Content-Disposition")) {
            // The name defaults to empty, but fileName stays unset when absent, so a plain field
            // can be told from a file.
            part.name = headerParam(*d, "name").value_or(QString());
            part.fileName = headerParam(*d, "filename");
        }
        part.contentType = findHeader(part.headers, "Content-Type").value_or(QByteArray());
        parts.append(part);
        // Points at the next delimiter itself, just past the CRLF before it, so the step over the
        // delimiter at the loop's top lands right after it.
        pos = next + 2;
    }
    return parts;
}

TestBackend::Answer TestBackend::json(const QByteArray& text, int status) {
    Answer a;
    a.status = status;
    a.body = text;
    a.headers.emplaceBack("Content-Type", "application/json; charset=utf-8");
    return a;
}

TestBackend::Answer TestBackend::json(const json::value& value, int status) {
    const std::string text = json::serialize(value);
    return json(QByteArray(text.data(), qsizetype(text.size())), status);
}

TestBackend::Answer TestBackend::raw(const QByteArray& body, const QByteArray& contentType, int status) {
    Answer a;
    a.status = status;
    a.body = body;
    if (!contentType.isEmpty()) a.headers.emplaceBack("Content-Type", contentType);
    return a;
}

TestBackend::Answer TestBackend::empty(int status) {
    Answer a;
    a.status = status;
    return a;
}

TestBackend::Answer TestBackend::redirect(const QUrl& to, int status) {
    Answer a;
    a.status = status;
    a.headers.emplaceBack("Location", to.toEncoded());
    return a;
}

TestBackend::Answer TestBackend::never() {
    Answer a;
    a.silent = true;
    return a;
}

TestBackend::Answer TestBackend::dropped() {
    Answer a;
    a.dropped = true;
    return a;
}

TestBackend::TestBackend(QObject* parent) : QAbstractHttpServer(parent) {
    m_fallback = json(QByteArray(R"({"message": "Not found"})"), 404);
    // Port 0 asks the system for a free port; listen() returns 0 when it cannot bind, and the
    // process then stops.
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) qFatal("TestBackend: cannot listen on 127.0.0.1");
}

TestBackend::TestBackend(const QSslCertificate& certificate, const QSslKey& key, QObject* parent)
    : QAbstractHttpServer(parent), m_secure(true) {
    m_fallback = json(QByteArray(R"({"message": "Not found"})"), 404);
    sslSetup(certificate, key);
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) qFatal("TestBackend: cannot listen on 127.0.0.1");
}

QUrl TestBackend::url() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(m_secure ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port));
}

QUrl TestBackend::url(const QString& path) const {
    QUrl u = url();
    return u.resolved(QUrl(path));
}

void TestBackend::on(const QByteArray& method, const QString& path, Answer answer) {
    // A later on() for the same method and path replaces the earlier route.
    m_routes[{method.toUpper(), path}] = [answer](const Request&) { return answer; };
}

void TestBackend::on(const QByteArray& method, const QString& path, Handler handler) {
    m_routes[{method.toUpper(), path}] = std::move(handler);
}

void TestBackend::onSequence(const QByteArray& method, const QString& path, QList<Answer> answers) {
    // The counter is shared, so every copy of the handler advances the same position.
    auto index = std::make_shared<qsizetype>(0);
    on(method, path, [answers, index](const Request&) {
        if (answers.isEmpty()) return TestBackend::empty(204);
        // The last answer repeats once the list runs out: [A, B] answers A, B, B, B and so on.
        const Answer a = answers.at(std::min(*index, answers.size() - 1));
        ++*index;
        return a;
    });
}

QList<TestBackend::Request> TestBackend::requestsTo(const QString& path) const {
    QList<Request> out;
    for (const auto& r : m_requests)
        if (r.path == path) out.append(r);
    return out;
}

const TestBackend::Request& TestBackend::last() const {
    // Stops the process instead of reading from an empty list.
    if (m_requests.isEmpty()) qFatal("TestBackend: no request was received");
    return m_requests.back();
}

bool TestBackend::waitForRequests(int n, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    // Turns the event loop in slices of at most 20 ms; the result is true at once if n requests
    // had already come.
    while (m_requests.size() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return m_requests.size() >= n;
}

bool TestBackend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Request r;
    r.method = methodName(request.method());
    const QUrl url = request.url();
    // target keeps the path and query as they were sent (encoded), while path is decoded for
    // matching routes.
    r.target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    r.path = url.path(QUrl::FullyDecoded);
    r.query = QUrlQuery(url);
    r.headers = request.headers();
    r.body = request.body();
    // Recorded and signalled before routing, so silent and dropped answers still count.
    m_requests.append(r);
    emit requestReceived();

    auto route = m_routes.find({r.method, r.path});
    const Answer answer = route != m_routes.end() ? route->second(r) : m_fallback;
    // Silent: the connection stays open and no answer is ever written.
    if (answer.silent) return true;
    // The socket can close while a delay runs; the QPointer lets respond() see that it is gone.
    QPointer<QTcpSocket> guarded(socket);
    const bool head = r.method == "HEAD";
    if (answer.delay.count() > 0) {
        QTimer::singleShot(answer.delay, this, [this, guarded, answer, head] { respond(guarded, answer, head); });
    } else {
        respond(guarded, answer, head);
    }
    return true;
}

void TestBackend::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    respond(QPointer<QTcpSocket>(socket), m_fallback, request.method() == QHttpServerRequest::Method::Head);
}

void TestBackend::respond(QPointer<QTcpSocket> socket, const Answer& answer, bool head) {
    // Nothing is written to a socket that is no longer connected.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    if (answer.dropped) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' '
        + (answer.reason.isEmpty() ? reasonPhrase(answer.status) : answer.reason) + "\r\n";
    for (const auto& [k, v] : answer.headers) out += k + ": " + v + "\r\n";
    // Content-Length is always the full body size, even for HEAD and for cut answers, so a cut
    // body arrives short of what it announced.
    out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    // A HEAD answer announces the body's length and sends none of it: a body would be read as
    // the start of the next answer on the connection.
    if (head) {
        socket->write(out);
        if (answer.cutAfter) {
            socket->flush();
            socket->disconnectFromHost();
        }
        return;
    }
    if (answer.cutAfter) {
        // With cutAfter 10 and a 100-byte body, the headers promise 100 bytes and only 10 arrive
        // before the connection closes.
        out += answer.body.left(*answer.cutAfter);
        socket->write(out);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (answer.trickle.count() <= 0) {
        socket->write(out + answer.body);
        return;
    }
    socket->write(out);
    // Parented to the socket, so the timer goes when the socket does.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray body = answer.body;
    // One byte per tick: a 3-byte body is written over three ticks, and the fourth tick stops the
    // timer.
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body] {
        if (!socket || *sent >= body.size()) return timer->stop();
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(answer.trickle);
}

TestBackend::Answer TestBackend::trickling(std::chrono::milliseconds interval, int size) {
    // A body of `size` spaces at one byte per interval: size 20 at 100 ms takes about 2 s to
    // arrive.
    Answer a = raw(QByteArray(size, ' '), "application/json");
    a.trickle = interval;
    return a;
}

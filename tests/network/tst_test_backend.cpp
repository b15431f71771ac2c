// The loopback back-end itself: scripts, the default answer, sequences, delays and recording.

#include "foundation/data/network/http_client.h"
#include "foundation/domain/iterable_utils.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QtTest>

#include <optional>

// Registers TestBackend::Answer with Qt's meta-type system, so a QTest data column can hold it and
// QFETCH in headAnswersCarryNoBody can read it back.
Q_DECLARE_METATYPE(TestBackend::Answer)

using namespace std::chrono_literals;
using test_support::waitForTask;

namespace {
// Sends the request and blocks until the task finishes, giving back only the status code;
// acceptAnyStatus is set first so that a 404 comes back as a number to compare rather than as a
// failed task.
int statusOf(HttpClient& client, HttpRequest r) {
    r.acceptAnyStatus();
    return waitForTask(client.send(std::move(r))).statusCode;
}

// What the server writes to `request`, sent as raw bytes, until it closes the connection; none
// when it is not reached or does not close.
std::optional<QByteArray> answerUntilClosed(const TestBackend& server, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    if (!socket.waitForConnected(5000)) return std::nullopt;
    QByteArray got;
    // Bytes are gathered as they arrive because the server may close at any moment, and the
    // readAll on return picks up whatever was still buffered when the state turned unconnected.
    QObject::connect(&socket, &QIODevice::readyRead, [&] { got += socket.readAll(); });
    socket.write(request);
    // qWaitFor spins the event loop so that readyRead keeps firing while it waits up to ten
    // seconds for the close; a server that holds the line open gives nullopt.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000)) return std::nullopt;
    return got + socket.readAll();
}
} // namespace

class TestTestBackend : public QObject {
    Q_OBJECT
private slots:
    void scriptsAndDefaults() {
        TestBackend server;
        HttpClientOptions o;
        o.baseUrl = server.url().toString();
        HttpClient client(o);
        // Scripts are keyed by method and path together, so the POST to /a below misses this GET
        // script and gets the default 404.
        server.on("GET", "/a", TestBackend::empty(204));
        server.on("POST", "/echo", [](const TestBackend::Request& r) {
            // The answer is built for each request from what was received: body "hi" plus the
            // query value x=1 gives "hi1".
            return TestBackend::raw(r.body + r.queryValue(QStringLiteral("x")).toUtf8(), "text/plain", 201);
        });
        QCOMPARE(statusOf(client, HttpRequest::get(QStringLiteral("/a"))), 204);
        QCOMPARE(statusOf(client, HttpRequest::post(QStringLiteral("/a"))), 404); // other method: default answer
        HttpRequest echo = HttpRequest::post(QStringLiteral("/echo?x=1"));
        echo.body = RawBody{"hi", QStringLiteral("text/plain")};
        const auto response = waitForTask(client.send(echo));
        QCOMPARE(response.statusCode, 201);
        QCOMPARE(response.rawBody, QByteArray("hi1"));
        // Every request is recorded whether or not a script matched it, so all three sends count.
        QCOMPARE(server.count(), 3);
        // requestsTo matches the path alone, so both the GET and the unmatched POST to /a are
        // found.
        QCOMPARE(server.requestsTo(QStringLiteral("/a")).size(), 2);
        QCOMPARE(server.last().method, QByteArray("POST"));
        // The recorded target keeps the query string, while the "/echo" script still matched, so
        // matching ignores the query.
        QCOMPARE(server.last().target, QByteArray("/echo?x=1"));
        QCOMPARE(server.last().body, QByteArray("hi"));
        server.clearRequests();
        QCOMPARE(server.count(), 0);
    }

    void sequencesRepeatTheirLastAnswer() {
        TestBackend server;
        HttpClientOptions o;
        o.baseUrl = server.url().toString();
        HttpClient client(o);
        // Each request takes the next answer in the list, and once the list is used up the last
        // one is repeated; json answers with 200, so four polls give 202, 202, 200, 200.
        server.onSequence("GET", "/poll", {TestBackend::empty(202), TestBackend::empty(202), TestBackend::json(QByteArray("{}"))});
        QList<int> statuses;
        for (int i = 0; i < 4; ++i) statuses << statusOf(client, HttpRequest::get(QStringLiteral("/poll")));
        QCOMPARE(statuses, (QList<int>{202, 202, 200, 200}));
    }

    void delayedAnswerAndWaiting() {
        TestBackend server;
        HttpClientOptions o;
        o.baseUrl = server.url().toString();
        HttpClient client(o);
        // The 100 ms delay lets the test see the request recorded before any reply, while the task
        // is still waiting for its body.
        server.on("GET", "/slow", TestBackend::json(QByteArray(R"({"v":1})")).after(100ms));
        auto task = client.get(QStringLiteral("/slow"));
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(waitForTask(std::move(task)).data.at("v").as_int64(), 1);
    }

    // A HEAD answer is the status and headers alone, its Content-Length announcing the body: the
    // next answer on the connection follows right after them.
    void headAnswersCarryNoBody_data() {
        QTest::addColumn<TestBackend::Answer>("answer");
        QTest::newRow("a document") << TestBackend::raw(QByteArray(4096, 'x'), "application/pdf");
        QTest::newRow("a large one") << TestBackend::raw(QByteArray(3 * 1024 * 1024, 'x'), "application/pdf");
        QTest::newRow("delayed") << TestBackend::raw(QByteArray(4096, 'x'), "application/pdf").after(10ms);
        // The trickling row checks that a body fed out slowly is still left out of a HEAD answer.
        QTest::newRow("trickling") << TestBackend::trickling(1ms, 64);
    }
    void headAnswersCarryNoBody() {
        QFETCH(TestBackend::Answer, answer);
        TestBackend server;
        server.on("HEAD", "/doc.pdf", answer);
        server.on("GET", "/next", TestBackend::raw("next"));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        QByteArray got;
        auto read = [&] { got += socket.readAll(); };
        connect(&socket, &QIODevice::readyRead, this, read);
        // HEAD and GET share one socket, so any body bytes written after the HEAD headers would
        // land between the two status lines.
        socket.write("HEAD /doc.pdf HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // The GET goes out only after the HEAD headers are complete, so the two answers arrive in
        // order on one connection.
        QTRY_VERIFY_WITH_TIMEOUT(got.contains("\r\n\r\n"), 10000);
        socket.write("GET /next HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(got.endsWith("next"), 10000);
        // headEnd is the offset just past the first blank line, which is where the HEAD answer
        // ends and the GET's status line must begin.
        const qsizetype headEnd = got.indexOf("\r\n\r\n") + 4;
        QVERIFY2(got.mid(headEnd).startsWith("HTTP/1.1 200"), got.mid(headEnd, 40).constData());
        // Content-Length still announces the whole body, for example 4096 for the document row,
        // although none of those bytes were sent.
        QVERIFY(got.left(headEnd).contains("Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n"));
    }

    // A HEAD answer cut after its headers is whole: nothing of the body is sent before the close.
    void aCutHeadAnswerEndsAfterItsHeaders() {
        TestBackend server;
        // The cut is set on an answer with a 4096-byte body, and what arrives before the close
        // must end exactly at the blank line after the headers.
        server.on("HEAD", "/doc.pdf", TestBackend::raw(QByteArray(4096, 'x'), "application/pdf").cutAfterBytes(100));
        const auto got = answerUntilClosed(server, "HEAD /doc.pdf HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY2(got, "the connection did not close");
        QVERIFY(got->endsWith("\r\n\r\n"));
        QVERIFY(got->contains("Content-Length: 4096\r\n"));
    }

    // A dropped line: the request is read whole, then the connection closes with no byte of an answer.
    void aDroppedAnswerClosesWithoutAByte() {
        TestBackend server;
        server.on("POST", "/api/v1/ais/agrConfirm", TestBackend::dropped());
        const auto got = answerUntilClosed(
            server, "POST /api/v1/ais/agrConfirm HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 7\r\n\r\n{\"a\":1}");
        QVERIFY2(got, "the connection did not close");
        // An empty result means that not even a status line was written before the close.
        QCOMPARE(*got, QByteArray());
        QCOMPARE(server.count(), 1);
        QCOMPARE(server.last().body, QByteArray(R"({"a":1})"));
    }

    void iterableHelpers() {
        // getFirstOrNull wraps the first element in an optional and gives nullopt for an empty
        // list.
        QCOMPARE(IterableUtils::getFirstOrNull(QList<int>{4, 5}), std::optional<int>(4));
        QCOMPARE(IterableUtils::getFirstOrNull(QList<int>{}), std::nullopt);
        QVERIFY(!IterableUtils::isNotEmpty(std::vector<int>{}));
    }
};

// A GUI-less application is enough here, since these tests need only sockets and the event loop.
QTEST_GUILESS_MAIN(TestTestBackend)
#include "tst_test_backend.moc"

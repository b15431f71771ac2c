// The HTTP client against the loopback server: bodies, query encoding, answer decoding, the status
// rule, time-outs, transport failures, redirects, multipart uploads and the interceptor chain.

#include "foundation/data/network/http_client.h"
#include "foundation/data/network/reply_watch.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
namespace json = boost::json;

namespace {
// Both limits are two seconds, so a test that waits for an answer ends within seconds if none
// comes; the time-out tests lower receiveTimeout on the returned copy before building their
// client.
HttpClientOptions optionsFor(const TestBackend& server) {
    HttpClientOptions o;
    o.baseUrl = server.url().toString();
    o.connectTimeout = 2s;
    o.receiveTimeout = 2s;
    return o;
}

// Runs the task to its end and returns the HttpError it threw, or nothing if it returned; the
// response itself is thrown away, so tests that need it call waitForTask directly. Exceptions of
// other types pass through. Several tests call it only so the request reaches the server, ignoring
// the 404 of the default answer.
std::optional<HttpError> failureOf(QCoro::Task<HttpResponse> task) {
    try {
        test_support::waitForTask(std::move(task));
    } catch (const HttpError& e) {
        return e;
    }
    return std::nullopt;
}

// Records the order in which hooks ran.
struct Recorder : Interceptor {
    // Keeps a reference to the caller's list, so the list must outlive every client holding this
    // interceptor.
    Recorder(QString name, QStringList& log) : name(std::move(name)), log(log) {}
    void onRequest(HttpRequest& r) override {
        log << name + ":request";
        // Each recorder appends its own name to X-Trace, so with A added before B the server sees
        // "AB": the order of the request hooks and the fact that their edits reach the wire are
        // checked at once.
        r.headers.set(QStringLiteral("X-Trace"), r.headers.valueOr(QStringLiteral("X-Trace")) + name);
    }
    void onResponse(HttpResponse&) override { log << name + ":response"; }
    // Returning nothing leaves the failure standing, so the next interceptor's onError still runs
    // and the caller still gets the error.
    std::optional<HttpResponse> onError(HttpError&) override { log << name + ":error"; return std::nullopt; }
    QString name;
    QStringList& log;
};
// A separate type with Recorder's constructor and hooks, used as the second link of the chain in
// interceptorsRunInOrder.
struct Second : Recorder { using Recorder::Recorder; };

// Turns any failure into a made-up answer.
struct Rescuer : Interceptor {
    // Returning a response turns the failure into a normal result for the caller; 299 is a status
    // the backend here never sends, so the test can tell this made-up answer from a real one.
    std::optional<HttpResponse> onError(HttpError& e) override {
        HttpResponse r;
        r.statusCode = 299;
        r.data = json::string("rescued");
        r.request = e.request();
        return r;
    }
};

// Refuses every answer.
struct Refuser : Interceptor {
    // Throwing from onResponse turns even a 200 into a failure of kind badResponse that carries
    // the message "refused" and the answer.
    void onResponse(HttpResponse& r) override {
        throw HttpError(HttpError::Kind::badResponse, QStringLiteral("refused"), r.request, r);
    }
};
} // namespace

// A reply that ends as Qt's HTTP replies do, in two steps from the network thread: its error, then
// (after anything else the loop runs) its end. It counts the aborts it is asked for.
class TwoStepReply : public QNetworkReply {
public:
    // abort() only counts here: it neither finishes the reply nor emits anything, so the reply
    // stays open until end() is called.
    int aborts = 0;
    TwoStepReply() { open(QIODevice::ReadOnly); }
    // First of the two steps: the error is set and announced, but the reply is not finished.
    void reportError() { setError(QNetworkReply::ContentNotFoundError, QStringLiteral("Not Found")); emit errorOccurred(error()); }
    // Second step: the reply becomes finished and says so, which is what the watch waits for after
    // an error.
    void end() { setFinished(true); emit finished(); }
    void abort() override { ++aborts; }

protected:
    // Returning -1 means the reply has no body to read.
    qint64 readData(char*, qint64) override { return -1; }
};

// Each slot builds its own backend and client, so nothing carries over from one test to the next.
class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    // A time limit that passes between an answer's error and its end neither aborts the reply
    // (Qt would report a second error) nor calls the failed answer a time-out.
    void aLimitBetweenAnErrorAndItsEndWaitsForTheEnd_data() {
        // Chooses which kind of limit is armed: the row for the receive limit gives 20 ms to the
        // first two durations and zero to the last; the deadline row does the opposite.
        QTest::addColumn<bool>("deadline");
        QTest::newRow("receive limit") << false;
        QTest::newRow("overall deadline") << true;
    }
    void aLimitBetweenAnErrorAndItsEndWaitsForTheEnd() {
        QFETCH(bool, deadline);
        TwoStepReply reply;
        // Whichever row runs, a single kind of limit falls due 20 ms after the watch starts.
        ReplyWatch watch(&reply, deadline ? 0ms : 20ms, deadline ? 0ms : 20ms, nullptr, 0, deadline ? 20ms : 0ms);
        // The error arrives before any limit is due, so every limit passes while the reply sits
        // between its error and its end.
        reply.reportError();
        // Timers fire in the order they fall due: once this one has, every limit has passed.
        bool later = false;
        // 60 ms is three times the 20 ms limit.
        QTimer::singleShot(60ms, [&later] { later = true; });
        // QTRY_VERIFY keeps the event loop running, which lets the watch's own timers fire.
        QTRY_VERIFY(later);
        // No abort: the watch left a reply that had already reported its error alone.
        QCOMPARE(reply.aborts, 0);
        // Still unsettled after the limit: the watch does not end a reply as timed out once its
        // error is in.
        QVERIFY(!watch.isSettled());
        reply.end();
        // Checked right after finished is emitted, with no loop run in between, so the watch
        // settles synchronously on that signal.
        QVERIFY(watch.isSettled());
        // The end is finished rather than timedOut, although the limit passed first.
        QCOMPARE(watch.end(), ReplyWatch::End::finished);
    }
    // A reply still without an answer is aborted when its limit passes.
    void aSilentReplyIsAbortedAtItsLimit() {
        TwoStepReply reply;
        // This reply never reports an error or an end, so only the 20 ms limit can settle the
        // watch.
        ReplyWatch watch(&reply, 20ms, 20ms, nullptr);
        // The watch settles although the reply's abort() emits nothing, so on a time-out it ends
        // by itself and does not wait for finished.
        QTRY_VERIFY(watch.isSettled());
        QCOMPARE(watch.end(), ReplyWatch::End::timedOut);
        // Exactly one abort: the time-out asks once.
        QCOMPARE(reply.aborts, 1);
    }

    // boost::json::object keeps keys in insertion order; the expected bytes keep "mv_user_id",
    // "b", "a" as inserted, not sorted, in compact form without spaces.
    void jsonBodyKeepsKeyOrder() {
        TestBackend server;
        server.on("POST", "/api/v1/ais/subjInfo", TestBackend::json(QByteArray(R"({"data": {}})")));
        HttpClient client(optionsFor(server));
        json::object body;
        body["mv_user_id"] = "42";
        body["b"] = 1;
        body["a"] = json::array{1, "x"};
        const auto response = test_support::waitForTask(client.post(QStringLiteral("/api/v1/ais/subjInfo"), body));
        QCOMPARE(response.statusCode, 200);
        const auto& r = server.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.body, QByteArray(R"({"mv_user_id":"42","b":1,"a":[1,"x"]})"));
        // The type is bare application/json, with no charset parameter.
        QCOMPARE(r.header("Content-Type").value_or(""), QByteArray("application/json"));
    }

    void pathAndQueryAreJoinedAndEncoded() {
        TestBackend server;
        HttpClientOptions o = optionsFor(server);
        // The base now ends in a slash and the path starts with one; the expected target starts
        // "/search", so the two are joined with a single slash.
        o.baseUrl += QStringLiteral("/"); // a trailing slash on the base must not double up
        HttpClient client(o);
        // The values hold a space, '&', '=', '+' and Cyrillic letters, each of which would change
        // the query if sent raw.
        QueryItems query{{QStringLiteral("q"), QStringLiteral("a b&c=+1")}, {QStringLiteral("name"), QStringLiteral("Анна")}};
        failureOf(client.get(QStringLiteral("/search?lang=ru"), query)); // 404 from the default answer
        const auto& r = server.last();
        // The query already in the path comes first, then the items in the order given. A space
        // becomes %20 rather than '+', and '+', '&' and '=' are escaped so the server reads none
        // of them as a space or a separator; each Cyrillic letter goes as its two UTF-8 bytes.
        QCOMPARE(r.target, QByteArray("/search?lang=ru&q=a%20b%26c%3D%2B1&name=%D0%90%D0%BD%D0%BD%D0%B0"));
        // The server decodes the value back to the exact text that was sent.
        QCOMPARE(r.queryValue("q"), QStringLiteral("a b&c=+1"));
        // Three items (lang, q and name): the escaped '&' and '=' did not split q.
        QCOMPARE(r.query.queryItems().size(), 3);
    }

    // The content type decides how the body is read: a JSON type (with or without a charset) is
    // parsed, a text type is kept as a string even when it would parse, and a missing type is
    // tried as JSON. JSON that fails to parse falls back to a string of the raw text, and an empty
    // body gives null.
    void answerBodyIsDecoded_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("expectedJson");
        QTest::newRow("json object keeps order") << QByteArray(R"({"z":1,"a":{"b":[true,null]}})")
                                                 << QByteArray("application/json") << QByteArray(R"({"z":1,"a":{"b":[true,null]}})");
        // 7700000000000000001 is larger than 2^53, so a double would round it; the exact value
        // comes back, so the number stays an integer.
        QTest::newRow("big integer stays exact") << QByteArray(R"({"kladr":7700000000000000001})")
                                                 << QByteArray("application/json; charset=utf-8") << QByteArray(R"({"kladr":7700000000000000001})");
        QTest::newRow("html is a text") << QByteArray("<html>oops</html>") << QByteArray("text/html")
                                        << QByteArray(R"("<html>oops</html>")");
        QTest::newRow("json text with a text type stays text") << QByteArray("42") << QByteArray("text/plain")
                                                               << QByteArray(R"("42")");
        QTest::newRow("no type is tried as json") << QByteArray(R"([1,2])") << QByteArray() << QByteArray("[1,2]");
        QTest::newRow("broken json is a text") << QByteArray("{\"a\":") << QByteArray("application/json")
                                               << QByteArray("\"{\\\"a\\\":\"");
        QTest::newRow("empty body is null") << QByteArray() << QByteArray("application/json") << QByteArray("null");
    }
    void answerBodyIsDecoded() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, expectedJson);
        TestBackend server;
        server.on("GET", "/x", TestBackend::raw(body, contentType));
        HttpClient client(optionsFor(server));
        const auto response = test_support::waitForTask(client.get(QStringLiteral("/x")));
        // Compares the decoded value, serialised again, with the expected JSON text.
        QCOMPARE(QByteArray::fromStdString(json::serialize(response.data)), expectedJson);
        // rawBody keeps the bytes as received whatever the decoding gave, the string fallback
        // included.
        QCOMPARE(response.rawBody, body);
    }

    void refusedStatusBecomesBadResponseWithTheAnswer() {
        TestBackend server;
        // 503 lies outside the default status rule, so the call fails even though a well-formed
        // body came back.
        server.on("POST", "/fail", TestBackend::json(QByteArray(R"({"message":"Сервер недоступен"})"), 503)
                                       .withHeader("X-Request-Id", "abc"));
        HttpClient client(optionsFor(server));
        const auto error = failureOf(client.post(QStringLiteral("/fail"), json::object{{"a", 1}}));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::badResponse);
        QCOMPARE(error->statusCode(), 503);
        QVERIFY(error->response());
        // The status message is the standard reason phrase for 503.
        QCOMPARE(error->response()->statusMessage, QStringLiteral("Service Unavailable"));
        QCOMPARE(error->response()->data.at("message").as_string(), json::string("Сервер недоступен"));
        // The header was sent as "X-Request-Id" and is read back as "x-request-id", so the lookup
        // ignores case.
        QCOMPARE(error->response()->headers.valueOr(QStringLiteral("x-request-id")), QStringLiteral("abc"));
        // The error keeps the request that caused it as well as the answer.
        QCOMPARE(error->request().method, QByteArray("POST"));
    }

    void statusRuleDecides() {
        TestBackend server;
        server.on("GET", "/missing", TestBackend::json(QByteArray(R"({"error":"nope"})"), 404));
        server.on("GET", "/created", TestBackend::empty(201));
        HttpClient client(optionsFor(server));
        HttpRequest anyStatus = HttpRequest::get(QStringLiteral("/missing"));
        // Lifts the status rule for this one request, so the 404 comes back as an answer with its
        // decoded body instead of an error.
        anyStatus.acceptAnyStatus();
        const auto accepted = test_support::waitForTask(client.send(anyStatus));
        QCOMPARE(accepted.statusCode, 404);
        QCOMPARE(accepted.data.at("error").as_string(), json::string("nope"));
        // A 201 passes the default rule, so the rule accepts more than 200 alone.
        QCOMPARE(test_support::waitForTask(client.get(QStringLiteral("/created"))).statusCode, 201);
        // The 201 carries an empty body, which decodes to null as in the decoding table.
        QVERIFY(test_support::waitForTask(client.get(QStringLiteral("/created"))).data.is_null());
    }

    void silentServerTimesOut() {
        TestBackend server;
        server.on("GET", "/slow", TestBackend::never());
        HttpClientOptions o = optionsFor(server);
        // 300 ms lowers the client's two-second receive limit; the answer from never() does not
        // arrive, so only this limit can end the call.
        o.receiveTimeout = 300ms;
        HttpClient client(o);
        QElapsedTimer clock;
        clock.start();
        const auto error = failureOf(client.get(QStringLiteral("/slow")));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::timeout);
        QVERIFY(!error->response());
        // With no answer there is no status; it reads 0.
        QCOMPARE(error->statusCode(), 0);
        // The bound fails the test if the call runs far beyond its 300 ms limit; on failure the
        // elapsed time is printed.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void slowAnswerWithinTheTimeOutArrives() {
        TestBackend server;
        // The answer comes 150 ms late, well inside the 1500 ms receive limit.
        server.on("GET", "/slow", TestBackend::json(QByteArray(R"({"ok":true})")).after(150ms));
        HttpClientOptions o = optionsFor(server);
        o.receiveTimeout = 1500ms;
        HttpClient client(o);
        QCOMPARE(test_support::waitForTask(client.get(QStringLiteral("/slow"))).data.at("ok").as_bool(), true);
    }

    void perRequestTimeOutOverridesTheClient() {
        TestBackend server;
        server.on("GET", "/slow", TestBackend::never());
        HttpClient client(optionsFor(server));
        HttpRequest r = HttpRequest::get(QStringLiteral("/slow"));
        // 200 ms set on the request wins over the client's two seconds; the server never answers,
        // so only this limit ends the call.
        r.receiveTimeout = 200ms;
        const auto error = failureOf(client.send(r));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::timeout);
    }

    // A byte every 200 ms keeps restarting the receive time-out; only the deadline ends the call.
    void deadlineEndsATricklingAnswer_data() {
        // Zero leaves the request without a deadline, as the if below shows.
        QTest::addColumn<int>("deadlineMs"); // 0: no deadline
        QTest::newRow("deadline") << 800;
        QTest::newRow("receive time-out alone") << 0;
    }
    void deadlineEndsATricklingAnswer() {
        QFETCH(int, deadlineMs);
        TestBackend server;
        // Per the slot's comment, a byte every 200 ms: each arrives before the 500 ms receive
        // limit falls due and restarts it.
        server.on("GET", "/api/v1/versions", TestBackend::trickling(200ms));
        HttpClientOptions o = optionsFor(server);
        o.receiveTimeout = 500ms;
        HttpClient client(o);
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/versions"));
        if (deadlineMs) r.deadline = std::chrono::milliseconds(deadlineMs);
        QElapsedTimer clock;
        clock.start();
        auto task = client.send(r);
        if (!deadlineMs) {
            // Still going long after the receive time-out: the trickle keeps it alive.
            QTest::qWait(1500);
            // After 1500 ms, three receive limits' worth, the call is still open, so the trickle
            // alone keeps it alive.
            QVERIFY(!task.isReady());
            return;
        }
        const auto error = failureOf(std::move(task));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::timeout);
        // With an 800 ms deadline the failure comes no sooner than 700 ms, which allows for timer
        // slack, and long before 3 seconds.
        QVERIFY2(clock.elapsed() >= 700 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void refusedConnectionIsAConnectionError() {
        QTcpServer probe;
        // Port 0 lets the system pick a free port; closing the probe leaves nothing listening
        // there, so connecting is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close(); // nothing listens there any more
        HttpClientOptions o;
        o.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        HttpClient client(o);
        const auto error = failureOf(client.get(QStringLiteral("/x")));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::connection);
        QVERIFY(!error->response());
    }

    // An answer over the client's limit is refused before it is read or parsed: the announced
    // length alone decides; one at the limit still arrives.
    void oversizedAnswerIsRefused_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("refused");
        // 4096 bytes is exactly the limit and passes; one byte more is refused; 20 MB is far over
        // and also refused without being read.
        QTest::newRow("at the limit") << qsizetype(4096) << false;
        QTest::newRow("one byte over") << qsizetype(4097) << true;
        QTest::newRow("20 MB") << qsizetype(20 * 1024 * 1024) << true;
    }
    void oversizedAnswerIsRefused() {
        QFETCH(qsizetype, size);
        QFETCH(bool, refused);
        TestBackend server;
        // A quote at each end around spaces makes a valid JSON string of exactly size bytes; at
        // 4096 that is 4094 spaces between the quotes.
        QByteArray body(size, ' ');
        body[0] = '"';
        body[size - 1] = '"';
        server.on("GET", "/big", TestBackend::json(body));
        HttpClientOptions o = optionsFor(server);
        o.maxAnswerBytes = 4096;
        HttpClient client(o);
        const auto error = failureOf(client.get(QStringLiteral("/big")));
        // An error appears exactly when the row expects a refusal.
        QCOMPARE(bool(error), refused);
        if (refused) {
            QCOMPARE(error->kind(), HttpError::Kind::tooLarge);
            // A refused answer attaches no response: the body is never read.
            QVERIFY(!error->response());
        }
    }

    // A HEAD answer announces the length of the document it stands for and carries no body: a
    // document larger than the limit is there all the same.
    void headOfALargeDocumentIsNotRefused() {
        TestBackend server;
        // The handler carries 8192 bytes, twice the limit; for HEAD the server announces that
        // length and sends no body.
        server.on("HEAD", "/big.pdf", TestBackend::raw(QByteArray(8192, 'x'), "application/pdf"));
        HttpClientOptions o = optionsFor(server);
        o.maxAnswerBytes = 4096;
        HttpClient client(o);
        // Built by hand because the request only needs a method and a path here.
        HttpRequest head;
        head.method = "HEAD";
        head.path = QStringLiteral("/big.pdf");
        const auto error = failureOf(client.send(std::move(head)));
        // On failure the message shows the error's text.
        QVERIFY2(!error, error ? qPrintable(error->text()) : "");
    }

    void defaultLimitIsSixteenMegabytes() {
        // 16 * 1024 * 1024 = 16,777,216 bytes.
        QCOMPARE(HttpClientOptions{}.maxAnswerBytes, qint64(16) * 1024 * 1024);
    }

    // A status line followed by a broken body is no answer: the cut body is never decoded.
    void connectionClosedMidBodyIsAConnectionError() {
        TestBackend server;
        // The connection closes after the first 20 bytes of the body, so what the client has is
        // neither the whole JSON nor the announced length.
        server.on("GET", "/cut", TestBackend::json(QByteArray(R"({"data":{"name":"a long enough text to cut in half"}})")).cutAfterBytes(20));
        HttpClient client(optionsFor(server));
        const auto error = failureOf(client.get(QStringLiteral("/cut")));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::connection);
        // No partial response is attached to the error.
        QVERIFY(!error->response());
    }

    // Whether a request changes state: by its method, unless the call says what it does.
    void changingStateByMethodUnlessMarked_data() {
        // GET and HEAD do not change state, POST and DELETE do, and goesOnce marks a GET as
        // changing state; only changingState() is checked, and no server is involved.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("changing");
        QTest::newRow("GET") << QByteArray("GET") << false << false;
        QTest::newRow("HEAD") << QByteArray("HEAD") << false << false;
        QTest::newRow("POST") << QByteArray("POST") << false << true;
        QTest::newRow("DELETE") << QByteArray("DELETE") << false << true;
        QTest::newRow("GET that changes state") << QByteArray("GET") << true << true;
    }
    void changingStateByMethodUnlessMarked() {
        QFETCH(QByteArray, method);
        QFETCH(bool, marked);
        QFETCH(bool, changing);
        // Starts from a GET and replaces the method, so every row checks the same kind of request.
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/logout"));
        r.method = method;
        if (marked) r.goesOnce();
        QCOMPARE(r.changingState(), changing);
    }

    // A GET that changes state reaches the server as a plain GET with an empty body, and its
    // answer comes back as any other.
    void aStateChangingGetArrivesAsAGet() {
        TestBackend server;
        server.on("GET", "/api/v1/logout", TestBackend::json(QByteArray(R"({"message":"ok"})")));
        HttpClient client(optionsFor(server));
        // The query value holds a space, to check that the query still arrives whole on a
        // state-changing GET.
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/logout"), {{QStringLiteral("device"), QStringLiteral("a b")}});
        r.goesOnce();
        const auto response = test_support::waitForTask(client.send(r));
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(response.data.at("message").as_string(), "ok");
        // One request only: the marked GET was not sent twice.
        QCOMPARE(server.count(), 1);
        const auto sent = server.requests().front();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.queryValue(QStringLiteral("device")), QStringLiteral("a b"));
        QVERIFY(sent.body.isEmpty());
        // value_or("none") would show a missing header; the state-changing GET carries an explicit
        // Content-Length of 0.
        QCOMPARE(sent.header("Content-Length").value_or("none"), QByteArray("0"));
    }

    // A request that changes state goes out once: when its connection closes before the answer,
    // Qt's HTTP channel would send it again on a new one (a second confirmation, payment or
    // account removal nobody pressed for); it ends in the connection error instead, whatever its
    // body and whatever its method, a GET that changes state included.
    void aDroppedLineSendsNoStateChangeTwice_data() {
        QTest::addColumn<QByteArray>("method");
        // Body codes: 0 is JSON, 1 raw bytes with a type, 2 a multipart form, 3 no body.
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("marked");
        QTest::newRow("POST with JSON") << QByteArray("POST") << 0 << false;
        QTest::newRow("POST with bytes") << QByteArray("POST") << 1 << false;
        QTest::newRow("POST with a form") << QByteArray("POST") << 2 << false;
        QTest::newRow("PUT with JSON") << QByteArray("PUT") << 0 << false;
        QTest::newRow("DELETE without a body") << QByteArray("DELETE") << 3 << false;
        QTest::newRow("GET that changes state") << QByteArray("GET") << 3 << true;
    }
    void aDroppedLineSendsNoStateChangeTwice() {
        QFETCH(QByteArray, method);
        QFETCH(int, body);
        QFETCH(bool, marked);
        // Takes each request whole and closes its connection without answering.
        TestBackend server;
        // Every path, none of which is registered, gets the fallback that reads the request and
        // closes without answering.
        server.setFallback(TestBackend::dropped());
        // Built without optionsFor, so the client's own default time-outs apply.
        HttpClientOptions options;
        options.baseUrl = server.url().toString();
        HttpClient client(options);
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/ais/agrConfirm"));
        r.method = method;
        // Only the rows for 0, 1 and 2 set a body; the rest go without one.
        if (body == 0) r.body = json::value(json::object{{"contract_id", "C-1"}, {"type_pay", "cTypePaySberbank"}});
        if (body == 1) r.body = RawBody{QByteArray("contract=C-1"), QStringLiteral("text/plain")};
        if (body == 2) {
            FormData form;
            form.addField(QStringLiteral("contract_id"), QStringLiteral("C-1"))
                .addFileBytes(QStringLiteral("photo"), QByteArray(2000, 'x'), QStringLiteral("p.jpg"), QStringLiteral("image/jpeg"));
            r.body = form;
        }
        // Only the GET row is marked; POST, PUT and DELETE change state by their method alone.
        if (marked) r.goesOnce();
        const auto error = failureOf(client.send(r));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::connection);
        // Each try is counted before the server closes on it, so before the failure comes back.
        QCOMPARE(server.count(), 1);
    }

    void cancelTokenStopsTheRequest() {
        TestBackend server;
        server.on("GET", "/slow", TestBackend::never());
        HttpClient client(optionsFor(server));
        HttpRequest r = HttpRequest::get(QStringLiteral("/slow"));
        r.cancelToken = CancelToken::create();
        // A second handle to the token, so the test can cancel after the request has been handed
        // to send.
        auto token = r.cancelToken;
        auto task = client.send(r);
        // Waits until the request is at the server, so the cancel stops a request in flight rather
        // than one not yet sent.
        QVERIFY(server.waitForRequests(1));
        token->cancel();
        const auto error = failureOf(std::move(task));
        QVERIFY(error);
        // A cancel ends as its own kind, not as a time-out or a connection error.
        QCOMPARE(error->kind(), HttpError::Kind::cancelled);
    }

    void closingTheClientEndsItsRequests() {
        TestBackend server;
        server.on("GET", "/slow", TestBackend::never());
        // Held in a unique_ptr so it can be destroyed while its request is still open.
        auto client = std::make_unique<HttpClient>(optionsFor(server));
        auto task = client->get(QStringLiteral("/slow"));
        QVERIFY(server.waitForRequests(1));
        // Destroys the client while the server is still holding the request; the task itself
        // outlives the client.
        client.reset();
        const auto error = failureOf(std::move(task));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::cancelled);
    }

    void redirectsAreFollowed_data() {
        QTest::addColumn<bool>("crossOrigin");
        // Whether the credential header reaches the redirect's target.
        QTest::addColumn<bool>("authorizationArrives");
        QTest::addColumn<QByteArray>("credential"); // the header carrying the secret
        QTest::newRow("same origin keeps credentials") << false << true << QByteArray("Authorization");
        // Two backends on different ports are different origins even on the same host.
        QTest::newRow("other origin drops Authorization") << true << false << QByteArray("Authorization");
        QTest::newRow("same origin keeps the cabinet token") << false << true << QByteArray("X-Auth-Token");
        QTest::newRow("other origin drops the cabinet token") << true << false << QByteArray("X-Auth-Token");
    }
    void redirectsAreFollowed() {
        QFETCH(bool, crossOrigin);
        QFETCH(bool, authorizationArrives);
        QFETCH(QByteArray, credential);
        TestBackend first;
        TestBackend other;
        TestBackend& target = crossOrigin ? other : first;
        // The Location carries a query; the target's handler is registered for the path alone.
        first.on("GET", "/start", TestBackend::redirect(target.url(QStringLiteral("/final?x=1")), 302));
        target.on("GET", "/final", TestBackend::json(QByteArray(R"({"done":true})")));
        HttpClient client(optionsFor(first));
        HttpRequest r = HttpRequest::get(QStringLiteral("/start"));
        r.headers.set(QString::fromLatin1(credential), QStringLiteral("Bearer secret"));
        // A header that is not a credential; it reaches the final request in every row.
        r.headers.set(QStringLiteral("appVersion"), QStringLiteral("1.2.3"));
        const auto response = test_support::waitForTask(client.send(r));
        QCOMPARE(response.statusCode, 200);
        // One redirect followed; response.url is the last address, not the one requested.
        QCOMPARE(response.redirectCount, 1);
        QCOMPARE(response.url.path(), QStringLiteral("/final"));
        const auto finals = target.requestsTo(QStringLiteral("/final"));
        QCOMPARE(finals.size(), 1);
        // The credential reaches the target only when the target is the same origin.
        QCOMPARE(finals.front().hasHeader(credential), authorizationArrives);
        QCOMPARE(finals.front().header("appVersion").value_or(""), QByteArray("1.2.3"));
        // The first hop always carries it.
        QCOMPARE(first.requestsTo(QStringLiteral("/start")).front().header(credential).value_or(""),
                 QByteArray("Bearer secret"));
    }

    void credentialsStayDroppedAfterComingBack() {
        TestBackend home;
        TestBackend away;
        // home sends to away, which sends back to home, both with 307, which keeps the GET.
        home.on("GET", "/start", TestBackend::redirect(away.url(QStringLiteral("/bounce")), 307));
        away.on("GET", "/bounce", TestBackend::redirect(home.url(QStringLiteral("/end")), 307));
        home.on("GET", "/end", TestBackend::empty(204));
        HttpClient client(optionsFor(home));
        HttpRequest r = HttpRequest::get(QStringLiteral("/start"));
        r.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer secret"));
        QCOMPARE(test_support::waitForTask(client.send(r)).statusCode, 204);
        // The credential dropped on the hop to away does not return on the hop back home.
        QVERIFY(!home.requestsTo(QStringLiteral("/end")).front().hasHeader("Authorization"));
    }

    void redirectMethodRules_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("bodyKept");
        // 302 and 303 turn the POST into a GET and drop its body; 307 and 308 keep both.
        QTest::newRow("303 turns POST into GET") << 303 << QByteArray("GET") << false;
        QTest::newRow("302 turns POST into GET") << 302 << QByteArray("GET") << false;
        QTest::newRow("307 keeps POST and body") << 307 << QByteArray("POST") << true;
        QTest::newRow("308 keeps POST and body") << 308 << QByteArray("POST") << true;
    }
    void redirectMethodRules() {
        QFETCH(int, status);
        QFETCH(QByteArray, method);
        QFETCH(bool, bodyKept);
        TestBackend server;
        server.on("POST", "/a", TestBackend::redirect(server.url(QStringLiteral("/b")), status));
        // /b is registered only for the expected method, so a redirect with any other method would
        // get the default 404 and waitForTask would throw.
        server.on(method, "/b", TestBackend::json(QByteArray("{}")));
        HttpClient client(optionsFor(server));
        test_support::waitForTask(client.post(QStringLiteral("/a"), json::object{{"k", "v"}}));
        const auto& r = server.last();
        QCOMPARE(r.method, method);
        // Either the original JSON body or none at all.
        QCOMPARE(r.body, bodyKept ? QByteArray(R"({"k":"v"})") : QByteArray());
    }

    // The page a change sends its caller to with a 303 is read as any page: a plain GET that Qt
    // may send again, with no empty body of a change.
    void theAnswerAChangeRedirectsToIsARead() {
        TestBackend server;
        server.on("GET", "/api/v1/logout", TestBackend::redirect(server.url(QStringLiteral("/bye")), 303));
        server.on("GET", "/bye", TestBackend::json(QByteArray("{}")));
        HttpClient client(optionsFor(server));
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/logout"));
        r.goesOnce();
        test_support::waitForTask(client.send(r));
        // Two requests: the logout and the page it sends to.
        QCOMPARE(server.count(), 2);
        // The first, marked GET carries Content-Length like any state-changing GET; the 303 target
        // carries none, so it goes as a plain read.
        QVERIFY(server.requests().front().hasHeader("Content-Length"));
        QVERIFY(!server.last().hasHeader("Content-Length"));
    }

    void redirectLoopStopsAfterTen() {
        TestBackend server;
        // /loop redirects to itself, so the redirects never end on their own.
        server.on("GET", "/loop", TestBackend::redirect(server.url(QStringLiteral("/loop")), 302));
        HttpClient client(optionsFor(server));
        const auto error = failureOf(client.get(QStringLiteral("/loop")));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::unknown);
        // 11 = the first request + 10 followed redirects; after that the client gives up with kind
        // unknown.
        QCOMPARE(server.count(), 11); // the request and ten redirects
    }

    void multipartUploadArrivesWithItsParts() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("passport.jpg"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The 32 bytes are the whole literal: binary bytes, a CRLF and a line of dashes like
            // the start of a boundary, all of which must come through unchanged.
            f.write(QByteArray("\xFF\xD8\xFF jpeg bytes\r\n--not-a-boundary", 32));
        }
        TestBackend server;
        server.on("POST", "/upload", TestBackend::json(QByteArray(R"({"ok":1})")));
        HttpClient client(optionsFor(server));
        FormData form;
        // Four parts in this order: a field, a file from disk, a file from bytes whose name holds
        // a quote, and a field with Cyrillic text.
        form.addField(QStringLiteral("type"), QStringLiteral("passport"))
            .addFile(QStringLiteral("file"), path, QStringLiteral("passport.jpg"), QStringLiteral("image/jpeg"))
            .addFileBytes(QStringLiteral("extra"), QByteArray("plain"), QStringLiteral("na\"me.txt"), QStringLiteral("text/plain"))
            .addField(QStringLiteral("comment"), QStringLiteral("Привет"));
        QCOMPARE(test_support::waitForTask(client.post(QStringLiteral("/upload"), form)).statusCode, 200);

        const auto& r = server.last();
        QVERIFY(r.header("Content-Type").value_or("").startsWith("multipart/form-data; boundary="));
        const auto parts = r.multipart();
        // Four parts in the order added; the lines after this one check them by index.
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0].name, QStringLiteral("type"));
        // A plain field has no file name.
        QVERIFY(!parts[0].fileName);
        QCOMPARE(parts[0].body, QByteArray("passport"));
        QCOMPARE(parts[1].name, QStringLiteral("file"));
        QCOMPARE(parts[1].fileName.value_or(QString()), QStringLiteral("passport.jpg"));
        QCOMPARE(parts[1].contentType, QByteArray("image/jpeg"));
        QCOMPARE(parts[1].body, QByteArray("\xFF\xD8\xFF jpeg bytes\r\n--not-a-boundary", 32));
        // A quote in a file name cannot end the parameter early.
        QCOMPARE(parts[2].fileName.value_or(QString()), QStringLiteral("na%22me.txt"));
        QCOMPARE(parts[2].body, QByteArray("plain"));
        // The Cyrillic value arrives as UTF-8.
        QCOMPARE(QString::fromUtf8(parts[3].body), QStringLiteral("Привет"));
    }

    void missingUploadFileFailsBeforeSending() {
        TestBackend server;
        HttpClient client(optionsFor(server));
        FormData form;
        // No such file exists, and no route is registered for /upload.
        form.addFile(QStringLiteral("file"), QStringLiteral("/nonexistent/photo.jpg"), QStringLiteral("photo.jpg"));
        const auto error = failureOf(client.post(QStringLiteral("/upload"), form));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::unknown);
        // The missing file ends the call before any request reaches the server.
        QCOMPARE(server.count(), 0);
    }

    void interceptorsRunInOrder() {
        TestBackend server;
        server.on("GET", "/ok", TestBackend::json(QByteArray("{}")));
        HttpClient client(optionsFor(server));
        QStringList log;
        client.addInterceptor(std::make_shared<Recorder>(QStringLiteral("A"), log));
        client.addInterceptor(std::make_shared<Second>(QStringLiteral("B"), log));
        test_support::waitForTask(client.get(QStringLiteral("/ok")));
        // Response hooks run in the order they were added, the same order as request hooks, not
        // reversed.
        QCOMPARE(log, (QStringList{"A:request", "B:request", "A:response", "B:response"}));
        QCOMPARE(server.last().header("X-Trace").value_or(""), QByteArray("AB"));
        log.clear();
        // /missing has no route and gets the default 404, so the chain takes its error path.
        failureOf(client.get(QStringLiteral("/missing")));
        // Error hooks also run A then B, after both request hooks.
        QCOMPARE(log, (QStringList{"A:request", "B:request", "A:error", "B:error"}));
    }

    void errorHookMayResolveAndAnswerHookMayRefuse() {
        TestBackend server;
        server.on("GET", "/ok", TestBackend::json(QByteArray("{}")));
        HttpClient client(optionsFor(server));
        client.addInterceptor(std::make_shared<Rescuer>());
        // The 404 from the unregistered path is rescued, so waitForTask returns instead of
        // throwing.
        const auto rescued = test_support::waitForTask(client.get(QStringLiteral("/missing")));
        QCOMPARE(rescued.statusCode, 299);

        // A second client with only the refusing interceptor; the rescuer belongs to the first
        // client alone.
        HttpClient strict(optionsFor(server));
        strict.addInterceptor(std::make_shared<Refuser>());
        const auto error = failureOf(strict.get(QStringLiteral("/ok")));
        QVERIFY(error);
        // The caller sees the message thrown by the hook.
        QCOMPARE(error->message(), QStringLiteral("refused"));
    }

    void requestsAlreadySentKeepTheirChain() {
        TestBackend server;
        // The 100 ms delay keeps the call open while the interceptor is removed.
        server.on("GET", "/slow", TestBackend::json(QByteArray("{}")).after(100ms));
        HttpClient client(optionsFor(server));
        QStringList log;
        auto recorder = std::make_shared<Recorder>(QStringLiteral("A"), log);
        client.addInterceptor(recorder);
        auto task = client.get(QStringLiteral("/slow"));
        // Removed from the client after send and released by the test; the request already on its
        // way still runs both hooks of the chain it started with.
        client.removeInterceptor(recorder.get());
        recorder.reset();
        test_support::waitForTask(std::move(task));
        QCOMPARE(log, (QStringList{"A:request", "A:response"}));
    }
};

// A QCoreApplication main without a GUI, which is enough for the event loop the network calls use.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"

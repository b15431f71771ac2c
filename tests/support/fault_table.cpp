#include "tests/support/fault_table.h"

#include "app/data/network/http_client.h"
#include "app/domain/persisted_cubit.h"
#include "tests/support/log_capture.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Client time-outs short enough for a table of hundreds of cases.
constexpr HttpTimeouts kFaultTimeouts{2s, 700ms};

json::value mutated(const json::value& v, Fault fault, int depth) {
    switch (v.kind()) {
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_:
        if (fault == Fault::numbersAsText) return json::value(json::serialize(v));
        return v;
    case json::kind::array: {
        if (fault == Fault::listsAsObjects) return json::object();
        json::array out;
        for (const auto& x : v.get_array()) out.push_back(mutated(x, fault, depth + 1));
        return out;
    }
    case json::kind::object: {
        if (fault == Fault::nullForObjects && depth > 0) return nullptr;
        json::object out;
        for (const auto& kv : v.get_object()) out[kv.key()] = mutated(kv.value(), fault, depth + 1);
        return out;
    }
    default:
        return v;
    }
}

TestBackend::Answer withBody(const TestBackend::Answer& good, QByteArray body) {
    TestBackend::Answer a = TestBackend::json(body);
    a.status = 200;
    (void)good;
    return a;
}

// Virtual time moves on whenever the call waits on the clock (polling, pauses between tries).
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, VirtualClock& clock) {
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (clock.sleepers() > 0) clock.advance(1s);
    }
    return true;
}

int errorEntries(const TalkerService& talker) {
    int n = 0;
    for (const auto& e : talker.history())
        if (e.level == TalkerEntry::Level::error) ++n;
    return n;
}
} // namespace

QString faultName(Fault f) {
    switch (f) {
    case Fault::serverErrorHtml: return QStringLiteral("500 html");
    case Fault::unauthorized: return QStringLiteral("401");
    case Fault::notFoundJson: return QStringLiteral("404 json");
    case Fault::malformedJson: return QStringLiteral("malformed json");
    case Fault::numbersAsText: return QStringLiteral("numbers as text");
    case Fault::listsAsObjects: return QStringLiteral("lists as objects");
    case Fault::nullForObjects: return QStringLiteral("null for objects");
    case Fault::emptyBody: return QStringLiteral("empty 200");
    case Fault::hugeBody: return QStringLiteral("20 MB");
    case Fault::cutMidBody: return QStringLiteral("closed mid-body");
    case Fault::neverAnswers: return QStringLiteral("never answers");
    case Fault::untrustedCertificate: return QStringLiteral("untrusted certificate");
    }
    return {};
}

QStringList faultSecrets() {
    return {QStringLiteral("secret-pass-1"), QStringLiteral("tok-secret-1"), QStringLiteral("user-token"),
            QStringLiteral("push-token-1"), QStringLiteral("4509 123456"), QStringLiteral("dms-tok-secret"),
            QStringLiteral("01.02.1990")};
}

QList<Fault> allFaults() {
    return {Fault::serverErrorHtml, Fault::unauthorized, Fault::notFoundJson, Fault::malformedJson,
            Fault::numbersAsText,   Fault::listsAsObjects, Fault::nullForObjects, Fault::emptyBody,
            Fault::hugeBody,        Fault::cutMidBody,   Fault::neverAnswers,   Fault::untrustedCertificate};
}

FaultEnv::FaultEnv() : link(backend, talker, LoopbackClient::defaultPackage(), kFaultTimeouts) {
    talker.init();
    talker.setEchoToStderr(false);
}

namespace {
QCoro::Task<int> doneAsOne(QCoro::Task<> task) {
    co_await task;
    co_return 1;
}
} // namespace

FaultProbe repositoryProbe(std::function<QCoro::Task<>()> call) {
    return repositoryProbe<int>([call] { return doneAsOne(call()); }, [](const int&) { return QStringLiteral("done"); });
}

std::optional<TestBackend::Answer> faultAnswer(Fault fault, const TestBackend::Answer& good) {
    switch (fault) {
    case Fault::serverErrorHtml:
        return TestBackend::raw("<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1><p>nginx</p></body></html>",
                                "text/html; charset=utf-8", 500);
    case Fault::unauthorized:
        return TestBackend::json(QByteArray(R"({"message":"Unauthenticated."})"), 401);
    case Fault::notFoundJson:
        return TestBackend::json(QByteArray(R"({"message":"Not found","errors":{"id":["No such record"]}})"), 404);
    case Fault::malformedJson: {
        QByteArray body = good.body.isEmpty() ? QByteArray(R"({"data": {"id": )") : good.body.left(good.body.size() / 2);
        if (body.trimmed().isEmpty()) body = R"({"data": [)";
        return withBody(good, body);
    }
    case Fault::numbersAsText:
    case Fault::listsAsObjects:
    case Fault::nullForObjects: {
        boost::system::error_code ec;
        const json::value v = json::parse(json::string_view(good.body.constData(), size_t(good.body.size())), ec);
        if (ec) return std::nullopt;
        const json::value m = mutated(v, fault, 0);
        if (m == v) return std::nullopt;
        const std::string text = json::serialize(m);
        return withBody(good, QByteArray(text.data(), qsizetype(text.size())));
    }
    case Fault::emptyBody:
        return TestBackend::raw(QByteArray(), QByteArray(), 200);
    case Fault::hugeBody: {
        // A well-formed list, so only its size can refuse it.
        QByteArray body = R"({"data":[)";
        const QByteArray item = R"({"id":1,"name":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},)";
        body.reserve(20 * 1024 * 1024 + 64);
        while (body.size() < 20 * 1024 * 1024) body += item;
        body += R"({"id":1}]})";
        return withBody(good, body);
    }
    case Fault::cutMidBody: {
        TestBackend::Answer a = good;
        if (a.body.size() < 2) a.body = R"({"data":{"id":1,"name":"a fairly long text so that half of it is something"}})";
        a.cutAfter = a.body.size() / 2;
        return a;
    }
    case Fault::neverAnswers:
        return TestBackend::never();
    case Fault::untrustedCertificate:
        return good; // the server is another one; see runFaultRow
    }
    return std::nullopt;
}

void runFaultRow(const FaultRow& row, Fault fault, const QUrl& tlsUrl) {
    const auto answer = faultAnswer(fault, row.good);
    if (!answer) QSKIP("the right answer has nothing this fault changes");

    LogCapture logs;
    FaultEnv env;
    logs.watch(env.talker);
    if (row.arrange) row.arrange(env.backend);
    env.backend.on(row.method, row.path, row.good);
    FaultProbe probe = row.make(env);

    // Earlier data: the right answer first.
    probe.start();
    QVERIFY2(waitUntil([&] { return env.backend.requestsTo(row.path).size() >= 1 && !probe.view().busy; }, 10s, env.clock),
             "the call with the right answer did not finish");
    const FaultView before = probe.view();
    QVERIFY2(!before.error, qPrintable(QStringLiteral("the right answer failed: ") + before.error.value_or(QString())));
    // Holders write their states on the writer thread: compare what is on file, not what is queued.
    PersistedStateStore::flushAll(std::chrono::seconds(5));
    const auto stored = env.storage.values();
    const int errorsBefore = errorEntries(env.talker);

    const qsizetype sentBefore = env.backend.requestsTo(row.path).size();
    if (fault == Fault::untrustedCertificate) {
        HttpClientOptions options = env.client().options();
        options.baseUrl = tlsUrl.toString();
        env.client().setOptions(options);
    } else {
        env.backend.on(row.method, row.path, *answer);
    }
    probe.start();
    const bool finished = waitUntil(
        [&] {
            const bool reached = fault == Fault::untrustedCertificate || env.backend.requestsTo(row.path).size() > sentBefore;
            return reached && !probe.view().busy;
        },
        10s, env.clock);
    QVERIFY2(finished, "the call did not end");
    // Let whatever the failure sets off (saves, follow-up emissions) run.
    QTest::qWait(20);

    const FaultView after = probe.view();
    if (row.accepts.count(fault)) {
        QVERIFY(!after.busy);
        return;
    }
    if (!row.silent) {
        QVERIFY2(after.error.has_value(), qPrintable(QStringLiteral("no error shown; data: ") + after.data));
        QVERIFY2(!after.error->trimmed().isEmpty(), "the error has no message");
    }
    if (!row.replacesData) QCOMPARE(after.data, before.data);
    PersistedStateStore::flushAll(std::chrono::seconds(5));
    QCOMPARE(env.storage.values(), stored);

    if (!probe.checksLog && !row.silent) {
        const QStringList leaks = logs.leaks(faultSecrets());
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));
        return;
    }
    // Failures are where secrets slip into logs: none of those the rows use may appear.
    const QStringList leaks = logs.leaks(faultSecrets());
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));

    // A background call may log after its caller moved on.
    if (row.silent) waitUntil([&] { return errorEntries(env.talker) > errorsBefore; }, 3s, env.clock);
    QStringList newErrors;
    const auto& history = env.talker.history();
    for (const auto& e : history)
        if (e.level == TalkerEntry::Level::error) newErrors << e.message;
    newErrors = newErrors.mid(errorsBefore);
    QVERIFY2(newErrors.size() == 1, qPrintable(QStringLiteral("error entries: ") + newErrors.join(QStringLiteral(" | "))));
    const QString named = fault == Fault::untrustedCertificate && row.firstCall ? *row.firstCall : row.call;
    QVERIFY2(newErrors.front().contains(named), qPrintable(newErrors.front()));
}

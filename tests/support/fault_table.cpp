/*
 * Runs one row of a fault table. A call goes through a test back end and first gets its right
 * answer, then one fault. The code then checks what the customer sees, what stays in the shown
 * data and the store, how often the request went out and what reaches the logs. faultAnswer
 * derives each fault's answer from the right one. FaultEnv joins the back end, the HTTP link, the
 * logger and a virtual clock that waitUntil and finishWork advance while they wait. Interceptors
 * on the env's client note whether each request is sent once, and shorten time-outs for a server
 * that never answers.
 */
#include "tests/support/fault_table.h"

#include "foundation/data/network/http_client.h"
#include "foundation/data/network/talker_http_logger.h"
#include "foundation/domain/persisted_cubit.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/tls_test_server.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
// The client keeps the app's own time-outs, so no answer that comes is cut short by a busy CPU;
// only the request a never-answering server holds gets kSilenceLimit (see GiveUpOnSilence).
// The servers' own messages of the refusals the faults serve.
const char* const kUnauthorizedMessage = "Unauthenticated.";
const char* const kNotFoundMessage = "Not found";

// How wrongTyped got a change when changing the values' types did not. The first three rewrite
// parts of the answer's shape; the answerAs ones replace the whole answer; none means mutated
// already changed it.
enum class Fallback { none, textsAsNumbers, objectsAsLists, valuesAsNull, answerAsText, answerAsList, answerAsNull };

// Numbers become their text ({"id":5} to {"id":"5"}) and lists become empty objects at any depth,
// the top one included. Other kinds are copied unchanged.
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
        // The top object is kept, so {"data":{"id":1}} becomes {"data":null} and the answer stays
        // an object.
        if (fault == Fault::nullForObjects && depth > 0) return nullptr;
        json::object out;
        for (const auto& kv : v.get_object()) out[kv.key()] = mutated(kv.value(), fault, depth + 1);
        return out;
    }
    default:
        return v;
    }
}

// The wrong type applied to the shape the answer does hold.
json::value fallenBack(const json::value& v, Fallback how, int depth) {
    // Examples: {"name":"x"} with textsAsNumbers gives {"name":1}; {"a":{"b":1}} with
    // objectsAsLists gives {"a":[]}; {"ok":true} with valuesAsNull gives {"ok":null}.
    switch (v.kind()) {
    case json::kind::string:
        return how == Fallback::textsAsNumbers ? json::value(1) : v;
    case json::kind::array: {
        // For a top-level list, valuesAsNull nulls its scalar and list items at depth 1 (here and
        // in the default branch). Object items are kept, so [{"a":1}] stays unchanged.
        if (how == Fallback::valuesAsNull && depth == 1) return nullptr;
        json::array out;
        for (const auto& x : v.get_array()) out.push_back(fallenBack(x, how, depth + 1));
        return out;
    }
    case json::kind::object: {
        if (how == Fallback::objectsAsLists && depth > 0) return json::array();
        json::object out;
        for (const auto& kv : v.get_object())
            out[kv.key()] = how == Fallback::valuesAsNull && depth == 0 ? json::value(nullptr)
                                                                         : fallenBack(kv.value(), how, depth + 1);
        return out;
    }
    default:
        return how == Fallback::valuesAsNull && depth == 1 ? json::value(nullptr) : v;
    }
}

// Any body that is not JSON, the empty body included, gives nullopt.
std::optional<json::value> parsed(const QByteArray& body) {
    boost::system::error_code ec;
    json::value v = json::parse(json::string_view(body.constData(), size_t(body.size())), ec);
    if (ec) return std::nullopt;
    return v;
}

// The answer a wrong-type fault serves, and the fallback it took to change anything.
std::pair<json::value, Fallback> wrongTyped(const json::value& v, Fault fault) {
    // Three tries in order, each used only if it changed something. For {"name":"x"} with
    // numbersAsText, mutated finds no number, and fallenBack turns the text into 1.
    json::value m = mutated(v, fault, 0);
    if (m != v) return {m, Fallback::none};
    const Fallback shapes = fault == Fault::numbersAsText    ? Fallback::textsAsNumbers
                            : fault == Fault::listsAsObjects ? Fallback::objectsAsLists
                                                             : Fallback::valuesAsNull;
    m = fallenBack(v, shapes, 0);
    if (m != v) return {m, shapes};
    // Last resort. The body true with numbersAsText becomes the JSON string "true"; a list with
    // listsAsObjects becomes {}, anything else []; nullForObjects serves null.
    switch (fault) {
    case Fault::numbersAsText: return {json::value(json::serialize(v)), Fallback::answerAsText};
    case Fault::listsAsObjects: return {v.is_array() ? json::value(json::object()) : json::value(json::array()), Fallback::answerAsList};
    default: return {json::value(nullptr), Fallback::answerAsNull};
    }
}

// The faults whose answer is the right answer with its types changed; fallbackName reports a
// fallback only for these.
bool wrongType(Fault fault) {
    return fault == Fault::numbersAsText || fault == Fault::listsAsObjects || fault == Fault::nullForObjects;
}

// Status forced to 200, so the fault lies only in the body.
TestBackend::Answer ok200(QByteArray body) {
    TestBackend::Answer a = TestBackend::json(body);
    a.status = 200;
    return a;
}

// Virtual time moves on whenever the call waits on the clock (polling, pauses between tries).
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, VirtualClock& clock) {
    // The deadline is wall time. Each turn waits for events up to 10 ms and, while any coroutine
    // sleeps on the virtual clock, moves it a second on. Returns false when the deadline passes
    // before done holds.
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (clock.sleepers() > 0) clock.advance(1s);
    }
    return true;
}

// runFaultRow counts these before the fault and compares the later part, so only the fault's own
// entries are checked.
QStringList errorEntries(const TalkerService& talker) {
    QStringList out;
    for (const auto& e : talker.history())
        if (e.level == TalkerEntry::Level::error) out << e.message;
    return out;
}

QString tr_(const char* key) { return translate(QString::fromLatin1(key)); }

// True only when the row's known fault names both this fault and this check; the caller then
// declares the next check an expected failure.
bool expectsFail(const FaultRow& row, Fault fault, KnownFault::Check check) {
    return row.known && row.known->check == check && row.known->faults.count(fault);
}
} // namespace

// Labels for messages; a value the switch does not name gives an empty text.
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
    case Fault::droppedBeforeAnswer: return QStringLiteral("dropped before the answer");
    case Fault::neverAnswers: return QStringLiteral("never answers");
    case Fault::untrustedCertificate: return QStringLiteral("untrusted certificate");
    }
    return {};
}

// runFaultRow fails a row when any of these, or the row's personal values, appear in the captured
// logs.
QStringList faultSecrets() {
    return {QStringLiteral("secret-pass-1"), QStringLiteral("tok-secret-1"), QStringLiteral("user-token"),
            QStringLiteral("push-token-1"), QStringLiteral("4509 123456"), QStringLiteral("dms-tok-secret"),
            QStringLiteral("01.02.1990"), QStringLiteral("4711")};
}

// The 13 faults faultName names, in that order.
QList<Fault> allFaults() {
    return {Fault::serverErrorHtml, Fault::unauthorized,        Fault::notFoundJson,   Fault::malformedJson,
            Fault::numbersAsText,   Fault::listsAsObjects,      Fault::nullForObjects, Fault::emptyBody,
            Fault::hugeBody,        Fault::cutMidBody,          Fault::droppedBeforeAnswer,
            Fault::neverAnswers,    Fault::untrustedCertificate};
}

QString errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::noConnection: return QStringLiteral("no connection");
    case ErrorKind::tooLarge: return QStringLiteral("too large");
    case ErrorKind::serverError: return QStringLiteral("server error");
    case ErrorKind::unauthorized: return QStringLiteral("unauthorized");
    case ErrorKind::notFound: return QStringLiteral("not found");
    case ErrorKind::unreadable: return QStringLiteral("unreadable answer");
    case ErrorKind::own: return QStringLiteral("own text");
    }
    return {};
}

// The kind a customer should see: server and refusal statuses map to their own kinds, line and
// certificate failures to no connection, and every malformed or mistyped body to unreadable.
ErrorKind expectedKind(Fault fault) {
    switch (fault) {
    case Fault::serverErrorHtml: return ErrorKind::serverError;
    case Fault::unauthorized: return ErrorKind::unauthorized;
    case Fault::notFoundJson: return ErrorKind::notFound;
    case Fault::hugeBody: return ErrorKind::tooLarge;
    case Fault::cutMidBody:
    case Fault::droppedBeforeAnswer:
    case Fault::neverAnswers:
    case Fault::untrustedCertificate: return ErrorKind::noConnection;
    default: return ErrorKind::unreadable;
    }
}

// Recognised by exact message text. For the three status kinds, the trailing number of codeText
// must match: an internal-server-error text with code "E 502" gives own, since 502 is not 500. A
// code without a trailing number is not checked.
ErrorKind shownKind(const ErrorModel& error) {
    const QString& m = error.message;
    ErrorKind kind = ErrorKind::own;
    int status = 0;
    if (m == tr_("exc_lost_connection_to_server")) kind = ErrorKind::noConnection;
    else if (m == tr_("exc_answer_too_large")) kind = ErrorKind::tooLarge;
    else if (m == tr_("exc_internal_server_error")) kind = ErrorKind::serverError, status = 500;
    else if (m == QLatin1String(kUnauthorizedMessage)) kind = ErrorKind::unauthorized, status = 401;
    else if (m == QLatin1String(kNotFoundMessage)) kind = ErrorKind::notFound, status = 404;
    else if (m == tr_("exc_something_went_wrong")) kind = ErrorKind::unreadable;
    // Captures the digits at the very end, trailing spaces allowed.
    static const QRegularExpression number(QStringLiteral("(\\d+)\\s*$"));
    const auto code = number.match(error.codeText());
    if (status && code.hasMatch() && code.captured(1).toInt() != status) return ErrorKind::own;
    return kind;
}

ErrorModel shownText(const QString& message) {
    ErrorModel m;
    m.message = message;
    return m;
}

namespace {
// The secure back end's identity, made once and trusted by every client of the process.
const TestTlsIdentity& trustedIdentity() {
    // dir is constructed first, so as a static it is destroyed after identity. The lambda runs
    // once, and a failure to make the identity stops the process.
    static QTemporaryDir dir;
    static const TestTlsIdentity identity = [] {
        TestTlsIdentity made = TestTlsIdentity::make(dir);
        if (!made.failure.isEmpty()) qFatal("%s", qPrintable(made.failure));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificate(made.certificate);
        // Only configurations taken from the default after this point trust the certificate.
        QSslConfiguration::setDefaultConfiguration(ssl);
        return made;
    }();
    return identity;
}

// A plain back end, or one serving the process-wide trusted identity.
std::unique_ptr<TestBackend> makeBackend(bool secure) {
    if (!secure) return std::make_unique<TestBackend>();
    const TestTlsIdentity& identity = trustedIdentity();
    return std::make_unique<TestBackend>(identity.certificate, identity.key);
}
} // namespace

namespace {
// Notes of every request whether the client sends it once.
class SentOnceFlags : public Interceptor {
public:
    explicit SentOnceFlags(std::shared_ptr<QList<std::pair<QString, bool>>> flags) : m_flags(std::move(flags)) {}
    // Each request adds its path and changingState to the list it shares with the env, in sending
    // order.
    void onRequest(HttpRequest& request) override { *m_flags << std::pair{request.uri().path(), request.changingState()}; }

private:
    std::shared_ptr<QList<std::pair<QString, bool>>> m_flags;
};
} // namespace

// The interceptor shares m_sentOnce with the env, which is how sentOnceFlags sees every request
// sent through client().
FaultEnv::FaultEnv(bool secure)
    : ownBackend(makeBackend(secure)), backend(*ownBackend), link(backend, talker), documents(backend.url()) {
    client().addInterceptor(std::make_shared<SentOnceFlags>(m_sentOnce));
    talker.init();
    talker.setEchoToStderr(false);
    link.dio->addInterceptor(std::make_shared<TalkerHttpLogger>(talker));
    // The destructor clears this again, so the singleton keeps no pointer to a destroyed clock.
    OverlayService::instance().setClock(&clock);
}

FaultEnv::~FaultEnv() { OverlayService::instance().setClock(nullptr); }

namespace {
// The time-outs of the requests to one path (every path when empty), counted as they go out.
// Both limits: a request without a body may show no progress before its answer, so only its
// connect time-out would run.
class GiveUpOnSilence : public Interceptor {
public:
    GiveUpOnSilence(QString path, std::shared_ptr<int> sent) : m_path(std::move(path)), m_sent(std::move(sent)) {}
    void onRequest(HttpRequest& request) override {
        // Only matching requests get the limits and are counted; an empty path matches every
        // request.
        if (!m_path.isEmpty() && request.uri().path() != m_path) return;
        request.connectTimeout = kSilenceLimit;
        request.receiveTimeout = kSilenceLimit;
        ++*m_sent;
    }

private:
    QString m_path;
    std::shared_ptr<int> m_sent;
};
} // namespace

void FaultEnv::giveUpOnSilence(const QString& path) {
    client().addInterceptor(std::make_shared<GiveUpOnSilence>(path, m_silentRequests));
}

// Returns true after three turns in a row with no sleeper on the clock and no unfinished reply;
// false when the wall deadline passes first.
bool FaultEnv::finishWork(std::chrono::milliseconds limit) {
    const auto inFlight = [this] {
        for (const QNetworkReply* r : client().networkAccessManager().findChildren<QNetworkReply*>())
            if (!r->isFinished()) return true;
        return false;
    };
    // Quiet over a few turns: a woken coroutine may go on to a request or another sleep, and
    // replies and signals resume their waiters from posted events.
    QDeadlineTimer deadline(limit);
    int quiet = 0;
    while (quiet < 3) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each turn with a sleeper jumps a minute, so pauses and retries finish, and the count of
        // quiet turns starts over.
        if (clock.sleepers() > 0) {
            clock.advance(std::chrono::minutes(1));
            quiet = 0;
        } else {
            quiet = inFlight() ? 0 : quiet + 1;
        }
    }
    return true;
}

// The flag is true while the wrapped task is awaited, and false once it completes.
QCoro::Task<> fault_detail::markRunning(QCoro::Task<> task, std::shared_ptr<bool> running) {
    *running = true;
    co_await task;
    *running = false;
}

// Each entry names a rule the row breaks; runFaultRow fails the row before running it unless the
// list is empty.
QStringList missingReasons(const FaultRow& row, const FaultProbe& probe) {
    QStringList out;
    if (!row.accepts.faults.empty() && row.accepts.why.trimmed().isEmpty()) out << QStringLiteral("accepted faults without why");
    if (row.ownMessage && row.ownMessage->why.trimmed().isEmpty()) out << QStringLiteral("own message without why");
    if (row.kept && row.kept->why.trimmed().isEmpty()) out << QStringLiteral("kept store without why");
    if (row.known && row.known->what.trimmed().isEmpty()) out << QStringLiteral("known fault without what");
    // A local call must be made without a holder and without an HTTP method.
    if (row.local() && !probe.noHolder.isEmpty()) out << QStringLiteral("a local call goes through its holder");
    if (row.local() && !row.method.isEmpty()) out << QStringLiteral("a local call has no method");
    return out;
}

// Empty for faults that are not wrong-type faults and for good bodies that are not JSON. It is
// also empty when changing the values' types alone already changed the answer.
QString fallbackName(Fault fault, const TestBackend::Answer& good) {
    if (!wrongType(fault)) return {};
    const auto v = parsed(good.body);
    if (!v) return {};
    switch (wrongTyped(*v, fault).second) {
    case Fallback::none: return {};
    case Fallback::textsAsNumbers: return QStringLiteral("texts as numbers");
    case Fallback::objectsAsLists: return QStringLiteral("objects as lists");
    case Fallback::valuesAsNull: return QStringLiteral("values as null");
    case Fallback::answerAsText: return QStringLiteral("the answer as a text");
    case Fallback::answerAsList: return QStringLiteral("another shape for the answer");
    case Fallback::answerAsNull: return QStringLiteral("null for the answer");
    }
    return {};
}

TestBackend::Answer faultAnswer(Fault fault, const TestBackend::Answer& good) {
    switch (fault) {
    case Fault::serverErrorHtml:
        return TestBackend::raw("<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1><p>nginx</p></body></html>",
                                "text/html; charset=utf-8", 500);
    case Fault::unauthorized:
        return TestBackend::json(QByteArray(R"({"message":")") + kUnauthorizedMessage + R"("})", 401);
    case Fault::notFoundJson:
        return TestBackend::json(QByteArray(R"({"message":")") + kNotFoundMessage + R"(","errors":{"id":["No such record"]}})", 404);
    case Fault::malformedJson: {
        // The first half of the good body, cut mid-structure. An empty good body uses a truncated
        // literal instead.
        QByteArray body = good.body.isEmpty() ? QByteArray(R"({"data": {"id": )") : good.body.left(good.body.size() / 2);
        // A one-byte body halves to nothing, so a truncated list stands in.
        if (body.trimmed().isEmpty()) body = R"({"data": [)";
        return ok200(body);
    }
    case Fault::numbersAsText:
    case Fault::listsAsObjects:
    case Fault::nullForObjects: {
        // A body that is no JSON at all has no shape to change: a number as text stands for it.
        const json::value v = parsed(good.body).value_or(json::value(1));
        const std::string text = json::serialize(wrongTyped(v, fault).first);
        return ok200(QByteArray(text.data(), qsizetype(text.size())));
    }
    case Fault::emptyBody:
        return TestBackend::raw(QByteArray(), QByteArray(), 200);
    case Fault::hugeBody: {
        // A well-formed list, so only its size can refuse it.
        QByteArray body = R"({"data":[)";
        const QByteArray item = R"({"id":1,"name":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},)";
        // Items of 75 bytes are appended until the body reaches 20 MiB, and a final item without a
        // comma closes the list.
        body.reserve(20 * 1024 * 1024 + 64);
        while (body.size() < 20 * 1024 * 1024) body += item;
        body += R"({"id":1}]})";
        return ok200(body);
    }
    case Fault::cutMidBody: {
        TestBackend::Answer a = good;
        if (a.body.size() < 2) a.body = R"({"data":{"id":1,"name":"a fairly long text so that half of it is something"}})";
        // The server sends half the body and then closes, so a 40-byte body stops after 20 bytes.
        a.cutAfter = a.body.size() / 2;
        return a;
    }
    case Fault::droppedBeforeAnswer:
        return TestBackend::dropped();
    case Fault::neverAnswers:
        return TestBackend::never();
    case Fault::untrustedCertificate:
        // The right answer, so the only thing that fails is the trust in the server that
        // runFaultRow switches to.
        return good; // the server is another one; see runFaultRow
    }
    return good;
}

namespace {
// A local call gives its data and sends nothing, whatever the network does.
void checkLocalCall(FaultEnv& env, FaultProbe& probe, const FaultView& before, int errorsBefore) {
    // The fault answer served every request, yet a local call must show no error and unchanged
    // data. It must send nothing (the requests were cleared before it) and log no new error.
    const FaultView after = probe.view();
    QVERIFY2(!after.error, qPrintable(QStringLiteral("a local call failed: ") + (after.error ? after.error->message : QString())));
    QCOMPARE(after.data, before.data);
    QCOMPARE(env.backend.count(), 0);
    QCOMPARE(errorEntries(env.talker).mid(errorsBefore), QStringList());
}
} // namespace

// Order matters. The right answer must finish first: it sets the data, the store and the error
// count that the fault's outcome is compared with. The fault then replaces only the route or the
// server.
void runFaultRow(const FaultRow& row, Fault fault, const QUrl& tlsUrl, const QStringList& personal) {
    const TestBackend::Answer answer = faultAnswer(fault, row.good);

    // Watching starts before the row runs, so every entry of both calls is captured for the leak
    // check.
    LogCapture logs;
    FaultEnv env(row.secure);
    logs.watch(env.talker);
    // arrange runs before the row's own route is set, so that route wins for the row's path.
    if (row.arrange) row.arrange(env.backend);
    if (!row.local()) env.backend.on(row.method, row.path, row.good);
    FaultProbe probe = row.make(env);
    // Declared after env, so it is destroyed before env.
    const WorkFinishedAtEnd endOfRow{env};
    const QStringList missing = missingReasons(row, probe);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));

    // Earlier data: the right answer first.
    probe.start();
    // A network call counts as finished only once the back end got its request and the probe is no
    // longer busy; a local call needs only the latter.
    QVERIFY2(waitUntil([&] { return (row.local() || !env.backend.requestsTo(row.path).isEmpty()) && !probe.view().busy; },
                       10s, env.clock),
             "the call with the right answer did not finish");
    const FaultView before = probe.view();
    QVERIFY2(!before.error, qPrintable(QStringLiteral("the right answer failed: ") + (before.error ? before.error->message : QString())));
    // The client sends the call once exactly where the row says it changes state.
    if (!row.local()) {
        const auto flags = env.sentOnceFlags();
        // sent: the path went out at least once. agree: every send of it carried the once flag
        // that the row's goesOnce gives.
        const bool sent = std::any_of(flags.begin(), flags.end(), [&](const auto& f) { return f.first == row.path; });
        const bool agree = std::all_of(flags.begin(), flags.end(),
                                       [&](const auto& f) { return f.first != row.path || f.second == row.goesOnce(); });
        QVERIFY2(sent, "the call did not go through the env's client");
        QVERIFY2(agree, row.goesOnce() ? "the client may send the call twice, which changes state"
                                       : "the client sends a read once only");
    }
    // Holders write their states on the writer thread: compare what is on file, not what is queued.
    PersistedStateStore::flushAll(std::chrono::seconds(5));
    // Snapshot of the store after the right answer; the fault must leave it, or the row's kept
    // part, unchanged.
    const auto stored = env.storage.values();
    const int errorsBefore = int(errorEntries(env.talker).size());

    // Requests to the path so far, so the wait and the once check count only the fault's call.
    const qsizetype sentBefore = env.backend.requestsTo(row.path).size();
    // The client and document base move to tlsUrl; the routes stay as they were.
    if (fault == Fault::untrustedCertificate) {
        HttpClientOptions options = env.client().options();
        options.baseUrl = tlsUrl.toString();
        env.client().setOptions(options);
        env.documents = tlsUrl;
    } else if (row.local()) {
        // Routes and records are cleared, so every request gets the fault answer and
        // checkLocalCall can expect zero requests.
        env.backend.clearRoutes();
        env.backend.clearRequests();
        env.backend.setFallback(answer);
    } else {
        env.backend.on(row.method, row.path, answer);
    }
    // Only the client's time-out ends a call to a server that never answers.
    if (fault == Fault::neverAnswers) env.giveUpOnSilence(row.local() ? QString() : row.path);
    probe.start();
    const bool finished = waitUntil(
        [&] {
            // A silent server's request counts once it went out: the time-out may end it
            // before the server has read it.
            const bool reached = fault == Fault::untrustedCertificate || row.local()
                                 || (fault == Fault::neverAnswers ? env.silentRequests() > 0
                                                                  : env.backend.requestsTo(row.path).size() > sentBefore);
            return reached && !probe.view().busy;
        },
        10s, env.clock);
    QVERIFY2(finished, "the call did not end");
    // Let whatever the failure sets off (saves, follow-up emissions) run.
    QTest::qWait(20);

    // A local call is judged only by checkLocalCall; the checks below are for network calls.
    if (row.local()) return checkLocalCall(env, probe, before, errorsBefore);
    // A request that changes state goes out once however its line is cut: nothing sends it
    // again without the customer. Qt's HTTP channel would, on a new connection, when a kept-alive
    // line drops before the answer. A read it may send again, which changes nothing on the
    // server: for those only the outcome below is checked.
    const bool lineCut = fault == Fault::cutMidBody || fault == Fault::droppedBeforeAnswer;
    if (lineCut && row.goesOnce())
        QCOMPARE(env.backend.requestsTo(row.path).size() - sentBefore, qsizetype(1));

    const FaultView after = probe.view();
    // A fault the row accepts must end without an error, and nothing further is checked.
    if (row.accepts.faults.count(fault)) {
        QVERIFY(!after.busy);
        QVERIFY2(!after.error, qPrintable(QStringLiteral("an accepted answer shows an error: ") + (after.error ? after.error->message : QString())));
        return;
    }
    if (row.silent.isEmpty()) {
        QString problem;
        // The row's own text applies to every fault when only is empty, otherwise just to the
        // faults it lists.
        const bool own = row.ownMessage && (row.ownMessage->only.empty() || row.ownMessage->only.count(fault));
        if (!after.error) {
            problem = QStringLiteral("no error shown; data: ") + after.data;
        } else if (own) {
            if (after.error->message != translate(row.ownMessage->key))
                problem = QStringLiteral("shown \"%1\", expected the own text of %2").arg(after.error->message, row.ownMessage->key);
        } else if (shownKind(*after.error) != expectedKind(fault)) {
            problem = QStringLiteral("shown: %1 (\"%2\", %3); expected: %4")
                          .arg(errorKindName(shownKind(*after.error)), after.error->message, after.error->codeText(),
                               errorKindName(expectedKind(fault)));
        }
        // With Abort, a failure of the next check is recorded as expected and ends the test
        // function. If the check passes instead, QtTest reports an unexpected pass.
        if (expectsFail(row, fault, KnownFault::shownError)) QEXPECT_FAIL("", qPrintable(row.known->what), Abort);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // The earlier data must survive the fault unless the row lets this fault replace it.
    if (!row.replacesData.applies(fault)) {
        if (expectsFail(row, fault, KnownFault::data)) QEXPECT_FAIL("", qPrintable(row.known->what), Abort);
        QCOMPARE(after.data, before.data);
    }
    PersistedStateStore::flushAll(std::chrono::seconds(5));
    if (expectsFail(row, fault, KnownFault::store)) QEXPECT_FAIL("", qPrintable(row.known->what), Abort);
    // With kept, only the part the row names is compared; otherwise the whole store must equal the
    // snapshot.
    if (row.kept) QCOMPARE(row.kept->part(env.storage.values(), fault), row.kept->part(stored, fault));
    else QCOMPARE(env.storage.values(), stored);

    // Failures are where secrets and a person's data slip into logs: none of those the rows use may appear.
    const QStringList leaks = logs.leaks(faultSecrets() + personal);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));
    // A call no holder makes is logged by whoever catches its failure.
    if (!probe.noHolder.isEmpty()) return;

    // A background call may log after its caller moved on.
    if (!row.silent.isEmpty())
        waitUntil([&] { return errorEntries(env.talker).size() > errorsBefore; }, 3s, env.clock);
    const QStringList newErrors = errorEntries(env.talker).mid(errorsBefore);
    // For the certificate fault, a row with firstCall expects that call named, since the first
    // call is the one refused.
    const QString named = fault == Fault::untrustedCertificate && row.firstCall ? *row.firstCall : row.call;
    // Exactly one new error entry, and it names the call; none or two fails.
    const bool logged = newErrors.size() == 1 && newErrors.front().contains(named);
    if (expectsFail(row, fault, KnownFault::log)) QEXPECT_FAIL("", qPrintable(row.known->what), Abort);
    QVERIFY2(logged, qPrintable(QStringLiteral("error entries naming %1: ").arg(named) + newErrors.join(QStringLiteral(" | "))));
}

// Runs only the right answer in a fresh env and records what went out and what was logged. Nothing
// is recorded for a local row or when the call does not finish in 10 s.
std::optional<ExchangeRecord> recordRightExchange(const FaultRow& row) {
    if (row.local()) return std::nullopt;
    FaultEnv env(row.secure);
    if (row.arrange) row.arrange(env.backend);
    env.backend.on(row.method, row.path, row.good);
    FaultProbe probe = row.make(env);
    const WorkFinishedAtEnd endOfCall{env};
    probe.start();
    if (!waitUntil([&] { return !env.backend.requestsTo(row.path).isEmpty() && !probe.view().busy; }, 10s, env.clock))
        return std::nullopt;
    ExchangeRecord out;
    for (const auto& r : env.backend.requests()) {
        // Each request's decoded target and body, in the order the back end received them.
        out.sent += QUrl::fromPercentEncoding(r.target) + QLatin1Char('\n') + QString::fromUtf8(r.body) + QLatin1Char('\n');
        // Only bodies that parse as JSON are kept, followed by the right answer's body.
        if (auto body = parsed(r.body)) out.bodies << *body;
    }
    if (auto answer = parsed(row.good.body)) out.bodies << *answer;
    // The loopback port may hold the digits of a value.
    out.logged = env.talker.messages().join(QLatin1Char('\n')).remove(env.backend.url().toString());
    return out;
}

// The JSON bodies of the right exchange; an empty list when it could not be recorded.
QList<json::value> rightExchange(const FaultRow& row) {
    const auto record = recordRightExchange(row);
    return record ? record->bodies : QList<json::value>();
}

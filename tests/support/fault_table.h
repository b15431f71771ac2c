#pragma once
// The fault table: every back-end call is served each fault a network or a server can give,
// through the holder the app makes it with (a screen's state holder, or the page model where
// there is none), and must end in an error of the fault's kind that the customer sees, with no
// crash, the holder's earlier data intact, nothing stored changed and exactly one error entry in
// the log naming the call; a request that changes state (by its method, or a GET that logs out
// or removes) goes out once when its line is cut, before its answer or in it, and the client
// agrees with the row on which requests those are.
//
// Adding a call is one row (tests/reliability/fault_rows_*.cpp hold them by area):
//     FaultRow{.call = "StoriesRepository.fetchStories", .method = "GET", .path = "/api/v1/stories",
//              .good = storiesAnswer,
//              .make = [](FaultEnv& env) {
//                  auto holder = std::make_shared<StoriesCubit>(...on env.client()...);
//                  return holderProbe<StoriesCubit>(holder, [](StoriesCubit& h) { return h.load(); },
//                                                   [](const StoriesCubit& h) { return FaultView{...}; });
//              }}
// - call: the name logFailedCall() is given; method + path: where the call goes (no path: a local
//   call, which must give its data and send nothing whatever the network does);
// - good: a right answer holding every shape its decoder reads, loaded once before the fault so
//   the holder has earlier data;
// - make: builds the holder on env (client, storage, clock); start() runs the call as the screen
//   does; view() reads what the holder shows. A call no holder makes uses repositoryProbe() with
//   the reason;
// - arrange (optional): right answers for the other calls the holder makes on the way;
// - every exception to the rules below says why: faults the decoder takes by design (accepts), a
//   background call the screen shows nowhere (silent), a failure shown in place of the content
//   (replacesData), a holder that shows its own text for a failure (ownMessage), a failure that
//   changes what is stored by design (kept).

#include "foundation/data/exceptions/error_model.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

enum class Fault {
    serverErrorHtml,      // 500 with an HTML page
    unauthorized,         // 401
    notFoundJson,         // 404 with a JSON error
    malformedJson,        // 200, JSON cut off
    numbersAsText,        // the right answer with every number written as a text
    listsAsObjects,       // ... every list replaced by an object
    nullForObjects,       // ... every object below the top replaced by null
    emptyBody,            // 200 with nothing
    hugeBody,             // 200 with 20 MB
    cutMidBody,           // the connection closes halfway through the body
    droppedBeforeAnswer,  // the connection closes once the request is in, before a byte of the answer
    neverAnswers,         // the client's time-out
    untrustedCertificate, // https with a certificate the trust store refuses
};
QString faultName(Fault f);
// The tokens, passwords and document numbers the rows use; no log line may hold one.
QStringList faultSecrets();
QList<Fault> allFaults();

// What the customer is told, by the kind of failure.
enum class ErrorKind {
    noConnection, // "exc_lost_connection_to_server": no answer, a cut one or a refused server
    tooLarge,     // "exc_answer_too_large"
    serverError,  // "exc_internal_server_error" (a 500 without a message of its own)
    unauthorized, // the server's own message of its 401
    notFound,     // the server's own message of its 404
    unreadable,   // "exc_something_went_wrong": an answer the app cannot read
    own,          // a text of the holder's own
};
QString errorKindName(ErrorKind kind);
ErrorKind expectedKind(Fault fault);
// The kind the shown error tells, read from its text as the customer reads it; a status in its
// code line must agree.
ErrorKind shownKind(const ErrorModel& error);

// What the holder shows: still working, the error shown for a failure, and its data as text.
struct FaultView {
    bool busy = false;
    std::optional<ErrorModel> error;
    QString data;
};
// A shown error of which the holder keeps only the text.
ErrorModel shownText(const QString& message);
// The error of a snapshot, when it holds one.
template <class S>
std::optional<ErrorModel> errorOf(const S& snapshot) {
    if (snapshot.error) return *snapshot.error;
    return std::nullopt;
}
template <class S>
std::optional<ErrorModel> errorOf(const std::optional<S>& snapshot) {
    if (snapshot && snapshot->error) return *snapshot->error;
    return std::nullopt;
}

struct FaultProbe {
    std::function<void()> start;
    std::function<FaultView()> view;
    // Set where the probe calls the repository itself: why no holder makes this call.
    QString noHolder = {};
};

// How long the client waits on a server that has taken a request and says nothing, where the
// table asks for it: short, as the never-answering server is the only one it ends.
constexpr std::chrono::milliseconds kSilenceLimit{400};

// The client's debug HTTP log is on, so what it writes of every call is checked too.
struct FaultEnv {
    // `secure`: the back end speaks https with a certificate the client trusts.
    // The overlay's banners and closing modals run on `clock` while the env lives.
    explicit FaultEnv(bool secure = false);
    ~FaultEnv();
    FaultEnv(const FaultEnv&) = delete;
    FaultEnv& operator=(const FaultEnv&) = delete;
    std::unique_ptr<TestBackend> ownBackend;
    TestBackend& backend;
    TalkerService talker;
    InMemorySecureStorage storage;
    VirtualClock clock;
    LoopbackClient link;
    // Where documents that are checked at their own https address live: the secure back end, or
    // the server the client does not trust under that fault.
    QUrl documents;
    // The paths the client sent requests to, each with whether it went as one that goes once.
    QList<std::pair<QString, bool>> sentOnceFlags() const { return *m_sentOnce; }
    HttpClient& client() { return link.client(); }
    DioContainer& dio() { return *link.dio; }
    // From now on the client gives up on a request to `path` (every path when empty) after
    // kSilenceLimit without an answer; every other request keeps the app's time-outs.
    void giveUpOnSilence(const QString& path);
    // How many requests went out with that limit.
    int silentRequests() const { return *m_silentRequests; }
    // Lets the work still running end while its holders live: sleepers on the clock are woken and
    // requests in flight end, so no coroutine is left parked when the test ends (LeakSanitizer
    // counts one as a leak). False when work is still running after `limit`.
    bool finishWork(std::chrono::milliseconds limit = std::chrono::seconds(30));

private:
    std::shared_ptr<int> m_silentRequests = std::make_shared<int>(0);
    std::shared_ptr<QList<std::pair<QString, bool>>> m_sentOnce = std::make_shared<QList<std::pair<QString, bool>>>();
};

// Faults the decoder takes by design: the call succeeds.
struct Accepted {
    std::set<Fault> faults;
    QString why;
};
// A text of the holder's own that a failure shows in place of the kind's (a translation key).
struct OwnMessage {
    QString key;
    QString why;
    // The faults it shows for; none: every fault.
    std::set<Fault> only = {};
};
// Why the screen shows the failure in place of its content (a snapshot holds data or an error),
// for every fault or only those given: the earlier data is not kept.
struct InPlace {
    InPlace() = default;
    InPlace(QString reason, std::set<Fault> faults = {}) : why(std::move(reason)), only(std::move(faults)) {}
    QString why;
    std::set<Fault> only;
    bool applies(Fault f) const { return !why.isEmpty() && (only.empty() || only.count(f) > 0); }
};
// A failure that changes what is stored by design: the part of the store that must stay under
// the fault.
struct KeptStore {
    std::function<QString(const std::map<QString, QString>&, Fault)> part;
    QString why;
};
// A fault of app code that its owner mends: the faults that show it and the check that fails.
struct KnownFault {
    enum Check { shownError, data, store, log };
    std::set<Fault> faults;
    Check check;
    QString what;
};

struct FaultRow {
    QString call;
    QByteArray method;
    QString path;
    TestBackend::Answer good;
    std::function<FaultProbe(FaultEnv&)> make;
    std::function<void(TestBackend&)> arrange = {};
    Accepted accepts = {};
    // Why a background call's failure shows nowhere (its caller keeps what it had): only the log
    // entry, the data and the store are checked.
    QString silent = {};
    InPlace replacesData = {};
    // The call that opens the row's chain, when another one does: an untrusted server refuses
    // that one first, so its name is the one logged.
    std::optional<QString> firstCall = std::nullopt;
    std::optional<OwnMessage> ownMessage = std::nullopt;
    std::optional<KeptStore> kept = std::nullopt;
    std::optional<KnownFault> known = std::nullopt;
    // The call goes to a document's own https address (env.documents), not to the back end's base.
    bool secure = false;
    // Whether the call changes state on the server; unset: by its method (GET and HEAD only read).
    std::optional<bool> changesState = std::nullopt;

    bool local() const { return path.isEmpty(); }
    bool goesOnce() const { return changesState.value_or(method != "GET" && method != "HEAD"); }
};

// Finishes the env's work when it goes out of scope: declared after the holders it lets finish.
struct WorkFinishedAtEnd {
    FaultEnv& env;
    ~WorkFinishedAtEnd() {
        if (!env.finishWork()) qWarning("The env's work was still running at its end: its coroutines stay parked.");
    }
};

// Where a row's exceptions lack their reason, or its probe its holder's: one line each.
QStringList missingReasons(const FaultRow& row, const FaultProbe& probe);

namespace fault_detail {
struct ProbeState {
    bool busy = false;
    std::optional<ErrorModel> error;
    QString data;
};
template <class T>
QCoro::Task<> runProbe(QCoro::Task<T> task, std::function<QString(const T&)> show, std::shared_ptr<ProbeState> state) {
    state->busy = true;
    try {
        T value = co_await task;
        state->data = show(value);
    } catch (...) {
        state->error = mapToErrorModel(std::current_exception());
    }
    state->busy = false;
}
QCoro::Task<> markRunning(QCoro::Task<> task, std::shared_ptr<bool> running);
} // namespace fault_detail

// A probe for a call no holder makes (`why` says so): the repository task's result shown as
// text, its failure as the message mapToErrorModel gives.
template <class T>
FaultProbe repositoryProbe(QString why, std::function<QCoro::Task<T>()> call, std::function<QString(const T&)> show) {
    auto state = std::make_shared<fault_detail::ProbeState>();
    return FaultProbe{[call, show, state] {
                          state->error.reset();
                          fault_detail::runProbe<T>(call(), show, state);
                      },
                      [state] { return FaultView{state->busy, state->error, state->data}; }, std::move(why)};
}

// A holder driven through one of its tasks: busy while the task runs, the rest read from the holder.
template <class H>
FaultProbe holderProbe(std::shared_ptr<H> holder, std::function<QCoro::Task<>(H&)> run,
                       std::function<FaultView(const H&)> view) {
    auto running = std::make_shared<bool>(false);
    return FaultProbe{[holder, run, running] { fault_detail::markRunning(run(*holder), running); },
                      [holder, view, running] {
                          FaultView v = view(*holder);
                          v.busy = v.busy || *running;
                          return v;
                      }};
}

// Keeps `owner` (the holders a probe's holder leans on) as long as the probe, and lets it go
// only after the probe's own references.
template <class T>
FaultProbe keeping(FaultProbe probe, std::shared_ptr<T> owner) {
    struct Kept {
        std::shared_ptr<T> owner;
        std::function<void()> start;
    };
    auto kept = std::make_shared<Kept>(Kept{std::move(owner), std::move(probe.start)});
    probe.start = [kept] { kept->start(); };
    return probe;
}

// The answer the fault stands for, made from the row's right answer where it needs one. A wrong
// type finds the shape the decoder reads: where the answer holds no value the fault changes
// (no number, list or inner object), the values it does hold change type instead.
TestBackend::Answer faultAnswer(Fault fault, const TestBackend::Answer& good);
// What the answer of a wrong type serves, when the right answer made it fall back ("" otherwise).
QString fallbackName(Fault fault, const TestBackend::Answer& good);

// Runs one row against one fault with Qt Test checks; `tlsUrl` is the https server whose
// certificate the client does not trust; no log line may hold one of `personal` (the values of
// the person the rows register) any more than a secret.
void runFaultRow(const FaultRow& row, Fault fault, const QUrl& tlsUrl, const QStringList& personal = {});

// The JSON a call exchanges when all goes right: the bodies of the requests its holder sent and
// the row's right answer (which holds every shape its decoder reads). Nothing for a local call or
// one that did not end.
QList<boost::json::value> rightExchange(const FaultRow& row);

// A right exchange as the back end read it and as the debug HTTP log wrote it.
struct ExchangeRecord {
    QList<boost::json::value> bodies; // what rightExchange gives
    QString sent;                     // every request's decoded target and body, one after another
    QString logged;                   // the HTTP log's entries, the back end's address left out
};
// None for a local call or one that did not end.
std::optional<ExchangeRecord> recordRightExchange(const FaultRow& row);

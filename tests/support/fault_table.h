#pragma once
// The fault table: every back-end call is served each fault a network or a server can give, and
// must end in an error the user sees, with no crash, the holder's earlier data intact, nothing
// stored changed and exactly one error entry in the log naming the call.
//
// Adding a call is one row (tests/reliability/tst_fault_table.cpp lists them):
//     FaultRow{"StoriesRepository.fetchStories", "GET", "/api/v1/stories", storiesAnswer,
//              [](FaultEnv& env) {
//                  auto holder = std::make_shared<StoriesCubit>(...on env.client()...);
//                  return FaultProbe{[holder] { holder->fetchStories("ru"); },
//                                    [holder] { return FaultView{busy, errorMessage, dataAsText}; }};
//              }}
// - call: the name logFailedCall() is given; method + path: where the call goes;
// - good: a right answer, loaded once before the fault so the holder has earlier data;
// - make: builds the holder on env (client, storage, clock); start() runs the call as the screen
//   does; view() reads the holder's C++ state. A call with no holder uses repositoryProbe();
// - arrange (optional): right answers for the other calls the holder makes on the way;
// - accepts (optional): faults the decoder takes by design (say why at the row);
// - silent: a background call whose failure the Part shows nowhere;
// - replacesData: the failure takes the content's place on screen by design.

#include "app/data/exceptions/map_to_error_model.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"

#include <QCoroTask>

#include <functional>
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
    neverAnswers,         // the client's time-out
    untrustedCertificate, // https with a certificate the trust store refuses
};
QString faultName(Fault f);
// The tokens, passwords and document numbers the rows use; no log line may hold one.
QStringList faultSecrets();
QList<Fault> allFaults();

// What the holder shows: still working, the message shown for a failure, and its data as text.
struct FaultView {
    bool busy = false;
    std::optional<QString> error;
    QString data;
};

struct FaultProbe {
    std::function<void()> start;
    std::function<FaultView()> view;
    // False where the probe calls the repository itself and so bypasses the catch site that logs.
    bool checksLog = true;
};

struct FaultEnv {
    FaultEnv();
    TestBackend backend;
    TalkerService talker;
    InMemorySecureStorage storage;
    VirtualClock clock;
    LoopbackClient link;
    HttpClient& client() { return link.client(); }
    DioContainer& dio() { return *link.dio; }
};

struct FaultRow {
    QString call;
    QByteArray method;
    QString path;
    TestBackend::Answer good;
    std::function<FaultProbe(FaultEnv&)> make;
    std::function<void(TestBackend&)> arrange = {};
    std::set<Fault> accepts = {};
    // A background call that shows nothing by design (its caller keeps what it had): only the
    // log entry, the data and the store are checked.
    bool silent = false;
    // The screen shows the failure in place of its content (a snapshot holds data or an error):
    // the earlier data is not kept by design.
    bool replacesData = false;
    // The call that opens the row's chain, when another one does: an untrusted server refuses
    // that one first, so its name is the one logged.
    std::optional<QString> firstCall = std::nullopt;
};

namespace fault_detail {
struct ProbeState {
    bool busy = false;
    std::optional<QString> error;
    QString data;
};
template <class T>
QCoro::Task<> runProbe(QCoro::Task<T> task, std::function<QString(const T&)> show, std::shared_ptr<ProbeState> state) {
    state->busy = true;
    try {
        T value = co_await task;
        state->data = show(value);
    } catch (...) {
        state->error = mapToErrorModel(std::current_exception()).message;
    }
    state->busy = false;
}
} // namespace fault_detail

// A probe for a call made without a holder: the repository task's result shown as text, its
// failure as the message mapToErrorModel gives.
template <class T>
FaultProbe repositoryProbe(std::function<QCoro::Task<T>()> call, std::function<QString(const T&)> show) {
    auto state = std::make_shared<fault_detail::ProbeState>();
    return FaultProbe{[call, show, state] {
                          state->error.reset();
                          fault_detail::runProbe<T>(call(), show, state);
                      },
                      [state] { return FaultView{state->busy, state->error, state->data}; },
                      false};
}
FaultProbe repositoryProbe(std::function<QCoro::Task<>()> call);

// The answer the fault stands for, made from the row's right answer where it needs one; nullopt
// when the fault would leave that answer as it is (it has no number, list or inner object).
std::optional<TestBackend::Answer> faultAnswer(Fault fault, const TestBackend::Answer& good);

// Runs one row against one fault with Qt Test checks; `tlsUrl` is the https server whose
// certificate the client does not trust.
void runFaultRow(const FaultRow& row, Fault fault, const QUrl& tlsUrl);

// The OSAGO checkout on virtual time against the loopback back end: which requests sendData and
// fetchAgrConfirm send and in what order, what they store in the draft, how each failure ends
// the run, leaving the timeline, the overall polling limit, and runs bound to their draft.

#include "features/osago/domain/osago_draft_cubit.h"
#include "osago_samples.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QDeadlineTimer>
#include <QtTest>

using namespace osago_samples;
using namespace std::chrono_literals;

// Lets OSAGODraftEntity be a QTest data column in sendDataRequests_data.
Q_DECLARE_METATYPE(OSAGODraftEntity)

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;

// Any non-string value, including null, gives an empty QString, so a field of the wrong type
// compares as empty instead of throwing.
QString str(const json::value& v) { return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString(); }

// Scripted back office: subject ids by person, calculations and confirmations in turn, and
// failures injected by request name ("subj:Smith Пётр", "calc#2", "scan:3", "confirm#1", "hints#1").
struct BackOffice {
    // A reference: Checkout declares its Backend before its BackOffice, so the server exists
    // first.
    TestBackend& server;
    // Keyed by the request's full_name. A name not listed gives value() 0, which is then sent back
    // as SubjectId "0".
    QMap<QString, qint64> subjectIds{{"Иванов Иван Иванович", 100}, {"Петрова Анна Сергеевна", 200},
                                     {"Сидоров Пётр", 301}, {"Smith Пётр", 302}};
    QList<QByteArray> calcAnswers;    // the last one repeats
    QList<QByteArray> confirmAnswers; // the last one repeats
    // Of the two suggestions, sendDataRequests expects the first one's kladr_id to be stored in
    // the draft.
    QByteArray hintsAnswer = R"({"suggestions":[{"value":"г Москва","data":{"kladr_id":"7700000000000099"}},{"value":"x","data":{"kladr_id":"1"}}]})";
    // A key is either a numbered name like "calc#2", matched first, or a plain counter like
    // "scan:2", matched on every request to it.
    QMap<QString, TestBackend::Answer> failures;
    QMap<QString, int> counts;
    QStringList log;

    // An answer without PremiumSum makes the run poll again. sendDataRequests shows this with rows
    // of false answers before a true one.
    static QByteArray calc(bool premium) {
        return premium ? R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"8000","OsagoPrem":"7999"}}}})"
                       : R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"}}}})";
    }

    explicit BackOffice(TestBackend& s) : server(s) {
        calcAnswers = {calc(false), calc(false), calc(true)};
        confirmAnswers = {R"({"data":{"Answer":{"URLPayment":"https://pay.example/1"}}})"};
        // Each route wraps its generic lambda in a Handler, capturing the answer by value, so
        // every path is served by the same reply() bookkeeping.
        auto route = [this](const QString& path, auto answer) {
            server.on("POST", path, TestBackend::Handler([this, answer](const TestBackend::Request& r) { return answer(r); }));
        };
        route(QStringLiteral("/api/v1/hints"), [this](const TestBackend::Request& r) {
            return reply(QStringLiteral("hints:") + str(r.json().at("address")), QStringLiteral("hints"), hintsAnswer);
        });
        route(QStringLiteral("/api/v1/ais/subjEdit"), [this](const TestBackend::Request& r) {
            const QString name = str(r.json().at("full_name"));
            // The SubjectId is sent as a string from subjectIds, so an unknown name answers "0".
            const QByteArray ok = QStringLiteral(R"({"data":{"Answer":{"Subject":{"SubjectId":"%1"}}}})")
                                      .arg(subjectIds.value(name)).toUtf8();
            // The counter is per person, "subj:<full name>". Its numbered failure key is
            // "subj#<n>", counted for that person only.
            return reply(QStringLiteral("subj:") + name, QStringLiteral("subj:") + name, ok);
        });
        route(QStringLiteral("/api/v1/ais/vadEdode/agrCalc"), [this](const TestBackend::Request& r) {
            // n is read before reply() increments the counter, so the first calculation gets
            // calcAnswers[0]. value() falls back to the last answer, which makes the last one
            // repeat.
            const int n = counts.value(QStringLiteral("calc"));
            const json::value body = r.json(); // if_contains points into it
            const json::value* contract = body.as_object().if_contains("contract_id");
            // The first calculation carries no contract_id and logs as "calc". Later polls carry
            // "C-1" and log as "calc:C-1", which is how the logs tell the start from a poll.
            const QString name = contract ? QStringLiteral("calc:") + str(*contract) : QStringLiteral("calc");
            return reply(name, QStringLiteral("calc"), calcAnswers.value(n, calcAnswers.last()));
        });
        route(QStringLiteral("/api/v1/ais/set-scan-data"), [this](const TestBackend::Request& r) {
            // doc_id names both the log entry and the counter, so each document has its own
            // failure key "scan:<id>".
            return reply(QStringLiteral("scan:") + str(r.json().at("doc_id")), QStringLiteral("scan:") + str(r.json().at("doc_id")), "{}");
        });
        route(QStringLiteral("/api/v1/ais/agrConfirm"), [this](const TestBackend::Request& r) {
            const int n = counts.value(QStringLiteral("confirm"));
            const json::value body = r.json(); // if_contains points into it
            const json::value* code = body.as_object().if_contains("email_valid_code");
            // An e-mail code, when sent, is appended to the log name, e.g. "confirm:12 34".
            const QString name = code ? QStringLiteral("confirm:") + str(*code) : QStringLiteral("confirm");
            return reply(name, QStringLiteral("confirm"), confirmAnswers.value(n, confirmAnswers.last()));
        });
    }

    // Logs the request, bumps its counter, then answers with an injected failure or the success
    // body. For the counter "calc" on its 2nd request, numbered is "calc#2". For "subj:Smith Пётр"
    // on its 1st, it is "subj#1".
    TestBackend::Answer reply(const QString& logName, const QString& counter, const QByteArray& ok) {
        log << logName;
        const int n = ++counts[counter];
        const QString numbered = counter.section(QLatin1Char(':'), 0, 0) + QLatin1Char('#') + QString::number(n);
        if (failures.contains(numbered)) return failures.value(numbered);
        if (failures.contains(counter)) return failures.value(counter);
        return TestBackend::json(ok);
    }
};

// Adds one attached document and a stale calculation "OLD". The failure tests can then see whether
// a failure clears both or keeps them.
OSAGODraftEntity withPhotosAndCalc(OSAGODraftEntity d) {
    OSAGOAttachDocumentState photos;
    photos.documents = {OSAGOAttachDocumentEntity{QStringLiteral("1"), {}, {}, {}}};
    photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("1"), QStringLiteral("/p"), QStringLiteral("QQ==")}};
    d.osagoAttachDocumentState = photos;
    d.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("OLD"), {}, {}};
    return d;
}

// One harness per test run. The member order matters: b must exist before office, which refers to
// b.server, and the cubit is built in the constructor from b's repository, talker and clock.
struct Checkout {
    Backend b;
    BackOffice office{b.server};
    InMemorySecureStorage storage;
    std::unique_ptr<OSAGODraftCubit> cubit;
    bool done = false;
    std::optional<QCoro::Task<>> running;

    explicit Checkout(const OSAGODraftEntity& draft) {
        cubit = std::make_unique<OSAGODraftCubit>(b.repository, storage, b.talker, b.clock);
        // A new list item becomes current first, and the draft's parts are then written over it.
        // The current draft's id is therefore the item's own, not fullDraft's.
        cubit->addNewListItemAndSetCurrentIndex();
        replaceCurrent(draft);
    }
    void replaceCurrent(const OSAGODraftEntity& draft) { cubit->updateDraftListItem(allParts(draft)); }

    std::optional<bool> confirmed; // what the last fetchAgrConfirm gave
    // Wraps a run so that `done` (and for the bool form, `confirmed`) is set only after the run's
    // task has finished.
    static QCoro::Task<> flagged(QCoro::Task<> task, bool* flag) {
        co_await task;
        *flag = true;
    }
    static QCoro::Task<> flagged(QCoro::Task<bool> task, bool* flag, std::optional<bool>* result) {
        *result = co_await task;
        *flag = true;
    }
    void start(QCoro::Task<> task) {
        done = false;
        // The wrapper task is kept in `running` so it stays alive while the event loop and the
        // clock drive it.
        running.emplace(flagged(std::move(task), &done));
    }
    void start(QCoro::Task<bool> task) {
        done = false;
        confirmed.reset();
        running.emplace(flagged(std::move(task), &done, &confirmed));
    }
    // Spins until the run finishes or waits on the clock.
    bool settle(std::chrono::milliseconds timeout = 5s) {
        // Returns true once the run is done or at least one coroutine sleeps on the virtual clock.
        // It returns false after `timeout` of real time. Each processEvents call runs for at most
        // 5 ms.
        QDeadlineTimer deadline(timeout);
        while (!done && b.clock.sleepers() == 0) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Runs to the end, moving time on by the poll interval whenever the run waits; false when
    // it does not end within `maxWaits` waits.
    bool finish(int maxWaits = 100) {
        // The loop can settle up to maxWaits+1 times. Each time the run sleeps, the clock moves on
        // 5 s, so finish(60) allows up to 300 s of virtual time.
        for (int waits = 0; waits <= maxWaits; ++waits) {
            if (!settle()) return false;
            if (done) return true;
            b.clock.advance(5s);
        }
        return false;
    }
    OSAGODraftEntity draft() const { return cubit->getCurrentDraftItem(); }
    // Dereferences asyncSnapshot, so it is only used after a run has set one.
    const OSAGORequestSnapshot& snapshot() const { return *cubit->state().asyncSnapshot; }
};

// With the number of drivers not restricted, no driver is registered. The first sendDataRequests
// row shows only the insured's registration before the calculation.
OSAGODraftEntity insuredOwnsUnrestricted() {
    OSAGODraftEntity d = fullDraft();
    d.osagoDriverState->isRestrictionsNumberDriver = true;
    d.osagoDriverState->multidrive = QStringLiteral("Y");
    return d;
}
} // namespace

class TestOSAGOCheckout : public QObject {
    Q_OBJECT

private slots:
    // Loads the shipped translations, so the timeout messages compare equal to translate() of
    // their keys.
    void initTestCase() { useShippedTranslations(); }

    // ---- sendData ------------------------------------------------------------------------

    void sendDataRequests_data() {
        QTest::addColumn<OSAGODraftEntity>("draft");
        QTest::addColumn<QList<bool>>("premiums"); // per calculation answer
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("waits");

        // Even when the first answer already carries the premium, the run sends one immediate poll
        // with the contract id. `waits` counts only the 5 s pauses between polls.
        QTest::newRow("insured with code, owns, unrestricted; premium at once")
            << insuredOwnsUnrestricted() << QList<bool>{true}
            << QStringList{"subj:Иванов Иван Иванович", "calc", "calc:C-1"} << 0;

        OSAGODraftEntity noKladr = fullDraft();
        noKladr.osagoInsuredState->kladrId.reset();
        // Without a code, the insured's address is looked up first, then the insured and both
        // unrestricted drivers are registered in list order.
        QTest::newRow("insured without code, two drivers")
            << noKladr << QList<bool>{false, true}
            << QStringList{"hints:г Москва, ул Тверская, д 1", "subj:Иванов Иван Иванович", "subj:Сидоров Пётр",
                           "subj:Smith Пётр", "calc", "calc:C-1"} << 0;

        OSAGODraftEntity anotherOwner = insuredOwnsUnrestricted();
        anotherOwner.osagoInsuredState->isInsured = false;
        anotherOwner.osagoOwnerState = owner();
        anotherOwner.osagoOwnerState->kladrId.reset();
        // The insured is registered first, then the owner's address is looked up, then the owner
        // is registered.
        QTest::newRow("another owner without code")
            << anotherOwner << QList<bool>{true}
            << QStringList{"subj:Иванов Иван Иванович", "hints:г Москва, ул Арбат, д 2", "subj:Петрова Анна Сергеевна",
                           "calc", "calc:C-1"} << 0;

        OSAGODraftEntity ownerWithCode = anotherOwner;
        ownerWithCode.osagoOwnerState->kladrId = 7700000000000LL;
        QTest::newRow("another owner with code")
            << ownerWithCode << QList<bool>{true}
            << QStringList{"subj:Иванов Иван Иванович", "subj:Петрова Анна Сергеевна", "calc", "calc:C-1"} << 0;

        OSAGODraftEntity noDrivers = fullDraft();
        noDrivers.osagoDriverState.reset();
        // Without drivers, no driver requests are sent. With answers false, false, false, true,
        // the run sends calc and an immediate calc:C-1, then two polls after 5 s waits each.
        QTest::newRow("polling every 5 s until the premium")
            << noDrivers << QList<bool>{false, false, false, true}
            << QStringList{"subj:Иванов Иван Иванович", "calc", "calc:C-1", "calc:C-1", "calc:C-1"} << 2;
    }
    void sendDataRequests() {
        QFETCH(OSAGODraftEntity, draft);
        QFETCH(QList<bool>, premiums);
        QFETCH(QStringList, requests);
        QFETCH(int, waits);
        Checkout c(draft);
        c.office.calcAnswers.clear();
        for (bool p : premiums) c.office.calcAnswers << BackOffice::calc(p);

        c.start(c.cubit->sendData());
        // The waiting state is published before sendData's task first suspends.
        QVERIFY(c.cubit->state().isWaiting());
        int waited = 0;
        for (;;) {
            QVERIFY(c.settle());
            if (c.done) break;
            ++waited;
            // Moving 4999 ms must leave the run still asleep, so a poll never comes earlier than 5
            // s. The last 1 ms then wakes it.
            c.b.clock.advance(4999ms);
            QCOMPARE(c.b.clock.sleepers(), 1); // not before 5 seconds
            c.b.clock.advance(1ms);
        }
        QCOMPARE(c.office.log, requests);
        QCOMPARE(waited, waits);
        QVERIFY(c.snapshot() == Snapshot::nothing());

        const OSAGODraftEntity after = c.draft();
        // The stored calculation comes from the premium answer: contract C-1, sums 8000 and 7999.
        QVERIFY((after.osagoAgrCalcEntity == OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), QStringLiteral("7999")}));
        QCOMPARE(after.osagoInsuredState->subjectID, std::optional<qint64>(100));
        // A missing code is filled from the first hint. A present one stays unchanged.
        if (!draft.osagoInsuredState->kladrId)
            QCOMPARE(after.osagoInsuredState->kladrId, std::optional<qint64>(7700000000000099LL));
        else
            QCOMPARE(after.osagoInsuredState->kladrId, draft.osagoInsuredState->kladrId);
        if (draft.osagoInsuredState->isInsured == false) {
            QCOMPARE(after.osagoOwnerState->subjectID, std::optional<qint64>(200));
            QVERIFY(after.osagoOwnerState->kladrId.has_value());
        }
        // Driver ids are checked only when drivers were registered, i.e. when the number of
        // drivers is not restricted.
        if (draft.osagoDriverState && draft.osagoDriverState->isRestrictionsNumberDriver != true) {
            QCOMPARE(after.osagoDriverState->listOSAGODriver->at(0).subjectID, std::optional<qint64>(301));
            QCOMPARE(after.osagoDriverState->listOSAGODriver->at(1).subjectID, std::optional<qint64>(302));
            QCOMPARE(after.osagoDriverState->multidrive, draft.osagoDriverState->multidrive);
        }
        // The calculations carry the registered subjects.
        const auto calcs = c.b.server.requestsTo(QStringLiteral("/api/v1/ais/vadEdode/agrCalc"));
        // The first calculation carries the insured's subject id, 100.
        QCOMPARE(calcs.first().json().at("subject_id").as_int64(), 100);
    }

    void sendDataFailures_data() {
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QByteArray>("answer"); // empty: a 500 status
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<ConnectionState>("state");
        QTest::addColumn<bool>("resultsDropped");
        // The full request order for a draft with no insured code and two unrestricted drivers.
        // Each row takes the prefix up to its failing step.
        const QStringList regs{"hints:г Москва, ул Тверская, д 1", "subj:Иванов Иван Иванович", "subj:Сидоров Пётр", "subj:Smith Пётр"};
        // Address failures, including an empty hint list, end with connectionState done and keep
        // the old calculation. Later failures end with none and clear results. A SubjectId "-"
        // counts as failure.
        QTest::newRow("address lookup fails") << "hints" << QByteArray() << regs.mid(0, 1) << ConnectionState::done << false;
        QTest::newRow("no address hint") << "hints" << QByteArray(R"({"suggestions":[]})") << regs.mid(0, 1)
                                         << ConnectionState::done << false;
        QTest::newRow("insured registration fails") << "subj:Иванов Иван Иванович" << QByteArray() << regs.mid(0, 2)
                                                    << ConnectionState::none << true;
        QTest::newRow("registration without subject id")
            << "subj:Иванов Иван Иванович" << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":"-"}}}})")
            << regs.mid(0, 2) << ConnectionState::none << true;
        QTest::newRow("first driver fails: no later driver, no calculation")
            << "subj:Сидоров Пётр" << QByteArray() << regs.mid(0, 3) << ConnectionState::none << true;
        QTest::newRow("first calculation fails") << "calc#1" << QByteArray() << regs + QStringList{"calc"}
                                                 << ConnectionState::none << true;
        QTest::newRow("polled calculation fails") << "calc#2" << QByteArray(R"({"data":"busy"})")
                                                  << regs + QStringList{"calc", "calc:C-1"} << ConnectionState::none << true;
    }
    void sendDataFailures() {
        QFETCH(QString, failAt);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, requests);
        QFETCH(ConnectionState, state);
        QFETCH(bool, resultsDropped);
        OSAGODraftEntity draft = withPhotosAndCalc(fullDraft());
        draft.osagoInsuredState->kladrId.reset();
        Checkout c(draft);
        // An empty answer column becomes a 500 with a message body. Otherwise the given JSON is
        // returned with status 200.
        c.office.failures[failAt] = answer.isEmpty() ? jsonText(R"({"message":"Сбой"})", 500) : TestBackend::json(answer);

        c.start(c.cubit->sendData());
        QVERIFY(c.finish());
        QCOMPARE(c.office.log, requests);
        QCOMPARE(c.snapshot().connectionState, state);
        QVERIFY(c.snapshot().hasError());
        QVERIFY(!c.snapshot().error->message.isEmpty());
        if (resultsDropped) {
            // On a dropped result, the calculation and the attached documents are both cleared
            // from the draft.
            QVERIFY(!c.draft().osagoAgrCalcEntity && !c.draft().osagoAttachDocumentState);
        } else {
            QCOMPARE(c.draft().osagoAgrCalcEntity->contractId, std::optional<QString>("OLD"));
        }
        // Nothing further is sent once the run failed, however long we wait.
        c.b.clock.advance(60s);
        QTest::qWait(20);
        QCOMPARE(c.office.log, requests);
    }

    void leavingDuringTheWaitStops() {
        OSAGODraftEntity draft = insuredOwnsUnrestricted();
        Checkout c(draft);
        c.office.calcAnswers = {BackOffice::calc(false)};
        c.start(c.cubit->sendData());
        QVERIFY(c.settle());
        QCOMPARE(c.b.clock.sleepers(), 1);
        const int sent = c.office.log.size();
        // resetLoading while the run sleeps: after waking, it sends nothing, ends, and leaves the
        // snapshot empty.
        c.cubit->resetLoading(); // the customer left the timeline
        c.b.clock.advance(5s);
        QVERIFY(c.settle());
        QVERIFY(c.done);
        QCOMPARE(c.office.log.size(), sent);
        QVERIFY(c.snapshot() == Snapshot::nothing());
    }

    void pollingGivesUpAfterThreeMinutes() {
        Checkout c(insuredOwnsUnrestricted());
        c.office.calcAnswers = {BackOffice::calc(false)};
        c.start(c.cubit->sendData());
        // finish(60) leaves room for the 36 waits of a 180 s limit.
        QVERIFY(c.finish(60));
        QCOMPARE(c.office.counts.value("calc"), 38); // at 0 s twice, then every 5 s up to 180 s
        QCOMPARE(c.snapshot().connectionState, ConnectionState::done);
        QCOMPARE(c.snapshot().error->message, translate(QStringLiteral("osago_error_calculation_timeout")));
        // The customer can start again.
        c.office.calcAnswers = {BackOffice::calc(true)};
        c.office.counts.clear();
        // After a timeout, a new sendData starts fresh and can succeed. The counts are cleared
        // only so the office numbers its requests from one again.
        c.start(c.cubit->sendData());
        QVERIFY(c.finish());
        QVERIFY(c.snapshot() == Snapshot::nothing());
        QCOMPARE(c.draft().osagoAgrCalcEntity->osagoPrem, std::optional<QString>("7999"));
    }

    void lateAnswerLandsInItsOwnDraft() {
        Checkout c(insuredOwnsUnrestricted());
        const QString first = c.draft().id;
        c.office.calcAnswers = {BackOffice::calc(false)};
        c.start(c.cubit->sendData());
        QVERIFY(c.settle());
        // The customer opens another draft while the calculation of the first one is waiting.
        c.cubit->addNewListItemAndSetCurrentIndex();
        c.office.calcAnswers = {BackOffice::calc(true)};
        c.b.clock.advance(5s);
        QVERIFY(c.finish());
        QVERIFY(!c.cubit->getCurrentDraftItem().osagoAgrCalcEntity);
        const auto index = c.cubit->state().indexOfDraft(first);
        QCOMPARE(c.cubit->state().osagoDraftList->at(*index).osagoAgrCalcEntity->osagoPrem, std::optional<QString>("7999"));
    }

    void newerRunSupersedesTheOlder() {
        Checkout c(insuredOwnsUnrestricted());
        c.office.calcAnswers = {BackOffice::calc(false)};
        c.start(c.cubit->sendData());
        QVERIFY(c.settle());
        QCOMPARE(c.b.clock.sleepers(), 1);
        bool secondDone = false;
        // The second run's task is held in `second`, not in `running`. `done` still follows the
        // first run.
        auto second = Checkout::flagged(c.cubit->sendData(), &secondDone);
        // Wait until the second run polls too.
        QTRY_COMPARE(c.b.clock.sleepers(), 2);
        c.office.log.clear();
        // After both wake, the older run ends without a request, and the newer one sends one poll
        // and sleeps again.
        c.b.clock.advance(5s); // both wake: only the newer one may ask again
        QTRY_VERIFY(c.done);
        QTRY_COMPARE(c.b.clock.sleepers(), 1);
        QCOMPARE(c.office.log, QStringList{"calc:C-1"});
        c.office.calcAnswers = {BackOffice::calc(true)};
        c.b.clock.advance(5s);
        QTRY_VERIFY(secondDone);
        QVERIFY(c.snapshot() == Snapshot::nothing());
    }

    void removingTheDraftEndsTheRun() {
        Checkout c(insuredOwnsUnrestricted());
        c.office.calcAnswers = {BackOffice::calc(false)};
        c.start(c.cubit->sendData());
        QVERIFY(c.settle());
        const int sent = c.office.log.size();
        // Removing the run's draft while it sleeps makes the run end on waking without another
        // request.
        c.cubit->removeItemListToId(c.draft().id);
        c.b.clock.advance(5s);
        QVERIFY(c.settle());
        QVERIFY(c.done);
        QCOMPARE(c.office.log.size(), sent);
        QVERIFY(c.snapshot() == Snapshot::nothing());
    }

    void driverSubjectFollowsTheDriver() {
        // The list changes while the first driver is being registered: its id goes to it, wherever it is now.
        OSAGODraftEntity draft = fullDraft();
        Checkout c(draft);
        // This handler answers every registration with SubjectId 555 and logs bare names. While
        // Сидоров is registered, it prepends a new driver to the current draft.
        c.b.server.on("POST", "/api/v1/ais/subjEdit", TestBackend::Handler([&c](const TestBackend::Request& r) {
            const QString name = str(r.json().at("full_name"));
            c.office.log << name;
            if (name == QStringLiteral("Сидоров Пётр")) {
                OSAGODriverState drivers = *c.draft().osagoDriverState;
                drivers.listOSAGODriver->prepend(driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Новиков")));
                OSAGODraftPatch p;
                p.osagoDriverState = drivers;
                c.cubit->updateDraftListItem(p);
            }
            return jsonText(R"({"data":{"Answer":{"Subject":{"SubjectId":"555"}}}})");
        }));
        c.start(c.cubit->sendData());
        QVERIFY(c.finish());
        const auto list = *c.draft().osagoDriverState->listOSAGODriver;
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].lastname, std::optional<QString>("Новиков"));
        QVERIFY(!list[0].subjectID.has_value());
        // The id 555 follows Сидоров to index 1. The prepended Новиков has no id, so the run fails
        // with connectionState none and no calculation is sent.
        QCOMPARE(list[1].subjectID, std::optional<qint64>(555));
        // The added driver has no subject id: no calculation priced without it.
        QCOMPARE(c.snapshot().connectionState, ConnectionState::none);
        QVERIFY(c.snapshot().hasError());
        QCOMPARE(c.b.server.requestsTo(QStringLiteral("/api/v1/ais/vadEdode/agrCalc")).size(), 0);
    }

    // ---- fetchAgrConfirm -----------------------------------------------------------------

    void confirmUploadsCompleteSlotsThenPolls() {
        OSAGODraftEntity draft = fullDraft();
        draft.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), QStringLiteral("7999")};
        OSAGOAttachDocumentState photos;
        // Only slots with an id, a path and data are uploaded, which here means ids 1 and 5. The
        // empty slot, the slot with an empty id and the slot with empty data are skipped.
        photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("1"), QStringLiteral("/a"), QStringLiteral("QQ==")},
                                 OSAGOInsuredDocumentEntity{},
                                 OSAGOInsuredDocumentEntity{QStringLiteral(""), QStringLiteral("/b"), QStringLiteral("Qg==")},
                                 OSAGOInsuredDocumentEntity{QStringLiteral("4"), QStringLiteral("/c"), QStringLiteral("")},
                                 OSAGOInsuredDocumentEntity{QStringLiteral("5"), QStringLiteral("/d"), QStringLiteral("Qw==")}};
        photos.isDocumentsReady = true;
        draft.osagoAttachDocumentState = photos;
        Checkout c(draft);
        // Two answers without payment details keep the run polling. The third, with URLPayment,
        // ends it with true.
        c.office.confirmAnswers = {R"({"data":{"Answer":{}}})", R"({"data":{"Answer":{}}})",
                                   "{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example/1\"}}}"};
        c.start(c.cubit->fetchAgrConfirm());
        QVERIFY(c.finish());
        QCOMPARE(c.office.log, (QStringList{"scan:1", "scan:5", "confirm", "confirm", "confirm"}));
        QCOMPARE(c.confirmed, std::optional<bool>(true));
        QCOMPARE(c.draft().osagoPaymentEntity->paymentUrl, std::optional<QString>("https://pay.example/1"));
        QVERIFY(c.snapshot() == Snapshot::nothing());
        const auto uploads = c.b.server.requestsTo(QStringLiteral("/api/v1/ais/set-scan-data"));
        // Uploads carry the stored contract id. The second upload is slot 5's data.
        QCOMPARE(str(uploads[0].json().at("contract_id")), QStringLiteral("C-1"));
        QCOMPARE(str(uploads[1].json().at("file_data")), QStringLiteral("Qw=="));
    }

    void confirmEndsOnTheFirstUsableAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<OSAGOPaymentEntity>("stored");
        // An e-mail validation request is stored in the payment's third field. Percent-encoded QR
        // text is stored decoded in its second field.
        QTest::newRow("e-mail code asked") << QByteArray(R"({"email_validation":true})") << OSAGOPaymentEntity{{}, {}, true};
        QTest::newRow("QR text") << QByteArray(R"({"data":{"Answer":{"QRText":"sbp%3A%2F%2Fpay"}}})")
                                 << OSAGOPaymentEntity{{}, QStringLiteral("sbp://pay"), {}};
    }
    void confirmEndsOnTheFirstUsableAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(OSAGOPaymentEntity, stored);
        OSAGODraftEntity draft = fullDraft();
        // The code is sent as email_valid_code and so shows in the log name.
        draft.emailValidCode = QStringLiteral("12 34");
        Checkout c(draft);
        c.office.confirmAnswers = {answer};
        c.start(c.cubit->fetchAgrConfirm());
        QVERIFY(c.finish());
        QCOMPARE(c.office.log, QStringList{"confirm:12 34"});
        QVERIFY(c.draft().osagoPaymentEntity == stored);
        QVERIFY(c.snapshot() == Snapshot::nothing());
    }

    void failedUploadStillSendsTheRestButNoConfirmation() {
        OSAGODraftEntity draft = fullDraft();
        OSAGOAttachDocumentState photos;
        for (const char* id : {"1", "2", "3"})
            photos.addedDocuments << OSAGOInsuredDocumentEntity{QString::fromLatin1(id), QStringLiteral("/p"), QStringLiteral("QQ==")};
        draft.osagoAttachDocumentState = photos;
        Checkout c(draft);
        // Upload 2 fails, but uploads 1 and 3 are still sent. No confirmation follows, and the
        // error takes the server's message with connectionState done.
        c.office.failures["scan:2"] = jsonText(R"({"message":"Файл слишком большой"})", 500);
        c.start(c.cubit->fetchAgrConfirm());
        QVERIFY(c.finish());
        QCOMPARE(c.office.log, (QStringList{"scan:1", "scan:2", "scan:3"}));
        QCOMPARE(c.snapshot().connectionState, ConnectionState::done);
        QCOMPARE(c.snapshot().error->message, QStringLiteral("Файл слишком большой"));
    }

    void failedConfirmationStops() {
        OSAGODraftEntity draft = fullDraft();
        draft.osagoPaymentEntity = OSAGOPaymentEntity{{}, QStringLiteral("old-qr"), {}};
        Checkout c(draft);
        // A failed confirmation ends the run with false and the server's message, even though an
        // old QR text is stored.
        c.office.failures["confirm#1"] = jsonText(R"({"message":"Недоступно"})", 500);
        c.start(c.cubit->fetchAgrConfirm());
        QVERIFY(c.finish());
        QCOMPARE(c.office.log, QStringList{"confirm"});
        // An old QR text does not turn the failure into a success.
        QCOMPARE(c.confirmed, std::optional<bool>(false));
        QCOMPARE(c.snapshot().connectionState, ConnectionState::done);
        QCOMPARE(c.snapshot().error->message, QStringLiteral("Недоступно"));
    }

    // The customer leaves while a registration is under way: nothing more is sent, and the answer
    // (a failure here) still on its way is dropped instead of showing on whatever page comes next.
    void leftRunStopsAtItsNextStep_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("registration answers") << false;
        QTest::newRow("registration fails") << true;
    }
    void leftRunStopsAtItsNextStep() {
        QFETCH(bool, fails);
        Checkout c(fullDraft());
        const QString insured = QStringLiteral("subj:Иванов Иван Иванович");
        // after(200ms) delays the insured's answer, so the run is still waiting on it when
        // resetLoading is called.
        c.office.failures[insured] = fails ? jsonText(R"({"message":"Сбой"})", 500).after(200ms)
                                           : jsonText(R"({"data":{"Answer":{"Subject":{"SubjectId":"100"}}}})").after(200ms);
        c.start(c.cubit->sendData());
        QTRY_COMPARE(c.office.log, QStringList{insured});
        c.cubit->resetLoading(); // left the timeline
        QVERIFY(c.settle());
        QVERIFY(c.done);
        QTest::qWait(50);
        QCOMPARE(c.office.log, QStringList{insured});
        QVERIFY(c.snapshot() == Snapshot::nothing());
        // The delayed answer is dropped: no further request, no error shown, and no subject id
        // written.
        QVERIFY(!c.draft().osagoInsuredState->subjectID);
    }

    // Every failure names the draft whose run it ended.
    void failureIsBoundToItsDraft() {
        Checkout c(fullDraft());
        const QString first = c.draft().id;
        c.office.failures["calc#1"] = jsonText(R"({"message":"Сбой"})", 500);
        c.start(c.cubit->sendData());
        c.cubit->addNewListItemAndSetCurrentIndex(); // another draft opened meanwhile
        QVERIFY(c.finish());
        QVERIFY(c.cubit->state().hasError());
        // The failure keeps the id of the draft whose run it ended, even though another draft is
        // current. resetLoading clears that id to empty.
        QCOMPARE(c.cubit->snapshotDraftId(), first);
        c.cubit->resetLoading();
        QCOMPARE(c.cubit->snapshotDraftId(), QString());
    }

    void confirmationPollingIsCapped() {
        Checkout c(fullDraft());
        c.office.confirmAnswers = {R"({"data":{"Answer":{}}})"};
        c.start(c.cubit->fetchAgrConfirm());
        QVERIFY(c.finish(60));
        // The confirmation gives up after 37 requests with the payment timeout message, one fewer
        // than the calculation's 38.
        QCOMPARE(c.office.counts.value("confirm"), 37);
        QCOMPARE(c.snapshot().error->message, translate(QStringLiteral("osago_error_payment_timeout")));
    }
};

// QTEST_GUILESS_MAIN gives the QCoreApplication whose event loop settle() and QTRY_* drive.
QTEST_GUILESS_MAIN(TestOSAGOCheckout)
#include "tst_osago_checkout.moc"

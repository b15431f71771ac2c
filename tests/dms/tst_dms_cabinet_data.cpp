// The cabinet's data once logged in (DmsLkGlobalCubit), the bills page's holder (DmsServiceCubit)
// and the information content (DmsRepositoryMock, DmsInfoCubit), on the loopback back-end and on
// virtual time.

#include "dms_fixture.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/localization/localization.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/domain/dms_info_cubit.h"
#include "features/dms/domain/dms_service_cubit.h"
#include "features/clinics/presentation/clinics_request_ids.h"
#include "features/dms/presentation/dms_info_list_model.h"
#include "foundation/presentation/theme/feature_text_styles.h"
#include "tests/support/answer_later.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace dms_test;
using namespace std::chrono_literals;

namespace {
// The text for a translation key in the current locale, used to compare against the error messages
// the holders build.
QString tx(const char* key) { return translate(QString::fromLatin1(key)); }

// Creates one bill per status, numbered from 1, and no service list. For example {"3","1"} gives
// bill 1 with status 3 and bill 2 with status 1.
QByteArray billsWithStatuses(const QStringList& statuses) {
    QByteArrayList bills;
    int n = 0;
    for (const QString& s : statuses)
        bills << QStringLiteral(R"({"BillNo":"%1","StatusPay":"%2"})").arg(++n).arg(s).toUtf8();
    return R"({"services":{"BillList":[)" + bills.join(',') + "]}}";
}

// Information content that cannot be read.
class FailingInfo : public DmsRepositoryMock {
public:
    // Awaiting answerLater first makes the failure arrive after the caller already holds the task,
    // so a test can close the holder in between.
    QCoro::Task<QList<DmsInfoEntity>> fetchDmsInfo() override {
        co_await test_support::answerLater();
        throw AppException::withMessage(QStringLiteral("no information"), 500);
    }
};

// Counts the log messages that contain the failure line for fetchDmsInfo with app code 500.
int failedInfoCalls(const TalkerService& log) {
    return int(log.messages().filter(QStringLiteral("Ошибка вызова DMSRepository.fetchDmsInfo [app 500]")).size());
}

// Logs in and loads the cabinet data on virtual time.
void load(CabinetSession& s) {
    // Nothing else moves virtual time here, so the clock is advanced 500 ms after the load starts
    // to let the repository's pauses end before the task is awaited.
    auto task = s.lk->fetchData();
    s.client->clock.advance(500ms);
    waitForTask(std::move(task));
}
} // namespace

class TestDmsCabinetData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The shipped tables: the information texts must differ between the languages.
        Localization::instance().loadTables();
        // English is the base locale. informationContent switches to Russian and back to compare
        // the texts.
        Localization::instance().setLocale(QStringLiteral("en"));
    }

    void loadsWithTheLoginsInsuredObject() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        // Clearing here leaves only the load's own requests for the checks below.
        backend.clearRequests();
        load(s);
        const auto& st = s.lk->state();
        QCOMPARE(st.dmsLkSnapshot->connectionState, ConnectionState::done);
        QCOMPARE(st.dmsLkSnapshot->data, std::optional<bool>(true));
        QCOMPARE(st.policyDmsEntity->fullName.value_or(""), QStringLiteral("Ivanov Ivan"));
        QCOMPARE(st.isVzrAvailable, std::optional<bool>(true));
        QCOMPARE(st.countUnpaidServices, std::optional<int>(2)); // bills 1 and 3 are unpaid, 2 is paid
        QCOMPARE(s.lk->groupIsn(), QStringLiteral("g-7"));
        QCOMPARE(s.session->agrIsn(), QStringLiteral("agr-1"));
        // A successful load leaves isFirstError set.
        QVERIFY(st.isFirstError);
        // Every load request sends the MedObjIsn that came with the login, plus the token as
        // X-Auth-Token.
        for (const auto& r : backend.requests()) {
            QCOMPARE(QString::fromUtf8(r.json().at("MedObjIsn").as_string().c_str()), QStringLiteral("mo-1"));
            QCOMPARE(r.header("X-Auth-Token").value_or(""), QByteArray("tok-1"));
        }
        // The services list is the last call of the load.
        QCOMPARE(paths(backend).last(), QStringLiteral("/api/profile/get-services-list"));
        // Held: a later call neither asks nor emits.
        QSignalSpy states(s.lk.get(), &CubitBase::stateChanged);
        waitForTask(s.lk->fetchData());
        QCOMPARE(states.count(), 0);
    }

    void secondFetchWhileLoading() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        backend.clearRequests();
        auto first = s.lk->fetchData();
        QVERIFY(s.lk->loading());
        QSignalSpy states(s.lk.get(), &CubitBase::stateChanged);
        // While the first load runs, a second call returns an already finished task, publishes
        // nothing and sends no request; only one agreement request is ever made.
        auto second = s.lk->fetchData();
        QVERIFY(second.isReady());
        QCOMPARE(states.count(), 0);
        s.client->clock.advance(500ms);
        waitForTask(std::move(first));
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/profile/get-agreement-data")).size(), 1);
    }

    void unpaidCount_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<int>>("count");
        // Status 3 counts as paid and 1 and 2 as unpaid. All-paid bills, a non-numeric status
        // together with status 4, no bills, or a refused answer all give an absent count.
        QTest::newRow("3, 1, 3") << billsWithStatuses({"3", "1", "3"}) << std::optional<int>(1);
        QTest::newRow("1, 2, 3") << billsWithStatuses({"1", "2", "3"}) << std::optional<int>(2);
        QTest::newRow("all paid") << billsWithStatuses({"3", "3"}) << std::optional<int>();
        QTest::newRow("status not a number") << billsWithStatuses({"x", "4"}) << std::optional<int>();
        QTest::newRow("no bills") << QByteArray(R"({"services":{"BillList":[]}})") << std::optional<int>();
        QTest::newRow("refused") << QByteArray(R"({"error":true})") << std::optional<int>();
    }
    void unpaidCount() {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<int>, count);
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        // Only the services list answer is replaced; the rest of the cabinet still answers
        // happily.
        backend.on("POST", "/api/profile/get-services-list", TestBackend::json(answer));
        CabinetSession s(backend);
        s.signIn();
        load(s);
        QCOMPARE(s.lk->state().countUnpaidServices, count);
        // The bills never fail the load.
        QVERIFY(s.lk->hasPolicy());
        // countUnpaidServicesOrNone gives -1 when the count is absent.
        QCOMPARE(s.lk->countUnpaidServicesOrNone(), count.value_or(-1));
    }

    // The clinics' ids come from the holders found when a load starts: the reader is made before
    // the cabinet logs in, and a holder that is not there gives an empty id.
    void clinicsRequestIdsFollowTheCabinet_data() {
        // The rows switch the session holder, the cabinet holder and the login on or off on their
        // own: the agreement id comes only from the session and the group id only from the
        // cabinet.
        QTest::addColumn<bool>("sessionThere");
        QTest::addColumn<bool>("cabinetThere");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("agrIsn");
        QTest::addColumn<QString>("groupIsn");
        QTest::newRow("logged in and loaded") << true << true << true << "agr-1" << "g-7";
        QTest::newRow("not logged in") << true << true << false << "" << "";
        QTest::newRow("no cabinet data") << true << false << true << "agr-1" << "";
        QTest::newRow("no session") << false << true << true << "" << "g-7";
        QTest::newRow("no holders") << false << false << true << "" << "";
    }
    void clinicsRequestIdsFollowTheCabinet() {
        QFETCH(bool, sessionThere);
        QFETCH(bool, cabinetThere);
        QFETCH(bool, loggedIn);
        QFETCH(QString, agrIsn);
        QFETCH(QString, groupIsn);
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        // The lambdas capture these pointers by reference, so the reader sees the values set after
        // it was made.
        const DmsAuthGlobalCubit* session = nullptr;
        const DmsLkGlobalCubit* cabinet = nullptr;
        const ClinicsRequestIdsReader read =
            cabinetClinicsRequestIds([&session] { return session; }, [&cabinet] { return cabinet; });
        // Before any holder is set, the agreement id is empty.
        QCOMPARE(read().agrIsn, QString());
        if (loggedIn) {
            s.signIn();
            load(s);
        }
        if (sessionThere) session = s.session.get();
        if (cabinetThere) cabinet = s.lk.get();
        const ClinicsRequestIds ids = read();
        QCOMPARE(ids.agrIsn, agrIsn);
        QCOMPARE(ids.groupIsn, groupIsn);
    }

    void travelOffer_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("available");
        // Only the lower-case "none" makes the travel offer available. Other letter case, an empty
        // string and null all turn it off.
        QTest::newRow("none") << QByteArray(R"("none")") << true;
        QTest::newRow("NONE") << QByteArray(R"("NONE")") << false;
        QTest::newRow("empty") << QByteArray(R"("")") << false;
        QTest::newRow("absent") << QByteArray("null") << false;
    }
    void travelOffer() {
        QFETCH(QByteArray, status);
        QFETCH(bool, available);
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        backend.on("POST", "/api/profile/get-agreement-data",
                   TestBackend::json(R"({"error":false,"createVZRStatus":)" + status + "}"));
        CabinetSession s(backend);
        s.signIn();
        load(s);
        QCOMPARE(s.lk->state().isVzrAvailable, std::optional<bool>(available));
    }

    void failedLoadKeepsNothingAndLoadsAgain() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        // The policy call is refused, so the load ends done with the policy error text and an
        // empty-string stacktrace, and no policy is kept.
        backend.on("POST", "/api/profile/get-policy-data", TestBackend::json(QByteArray(R"({"error":true})")));
        CabinetSession s(backend);
        s.signIn();
        load(s);
        const auto& st = s.lk->state();
        QCOMPARE(st.dmsLkSnapshot->connectionState, ConnectionState::done);
        QVERIFY(st.dmsLkSnapshot->error);
        QCOMPARE(st.dmsLkSnapshot->error->message, tx("exc_get_dms_policy_error"));
        QCOMPARE(st.dmsLkSnapshot->error->stacktrace, json::value(""));
        QVERIFY(!st.policyDmsEntity);
        // Once the policy answer is restored, a second load succeeds, so the failed load did not
        // block the next one.
        serveHappyCabinet(backend, "\"1\"");
        load(s);
        QVERIFY(s.lk->hasPolicy());
    }

    void logOutForgetsAndDropsALateAnswer() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        auto running = s.lk->fetchData();
        // Logging out during a load resets the state to the default. The answer that then arrives
        // once the clock moves is dropped, so the state stays default.
        s.lk->logOut();
        QCOMPARE(s.lk->state(), DmsLkGlobalState{});
        s.client->clock.advance(500ms);
        waitForTask(std::move(running));
        QCOMPARE(s.lk->state(), DmsLkGlobalState{});
        load(s);
        // updateCountError clears isFirstError, and logging out sets it again.
        s.lk->updateCountError();
        QVERIFY(!s.lk->state().isFirstError);
        s.lk->logOut();
        QVERIFY(s.lk->state().isFirstError);
        QVERIFY(!s.lk->hasPolicy());
    }

    void travelOrder_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<bool>>("created");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("availableAfter");
        // A success ends the offer. A refusal (data false) brings the offer back. A 500 gives the
        // create-travel error with no data and leaves the offer off.
        QTest::newRow("accepted") << QByteArray("{}") << 200 << std::optional<bool>(true) << false << false;
        QTest::newRow("refused keeps the offer") << QByteArray(R"({"error":true})") << 200 << std::optional<bool>(false) << false << true;
        QTest::newRow("transport failure") << QByteArray("{}") << 500 << std::optional<bool>() << true << false;
    }
    void travelOrder() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(std::optional<bool>, created);
        QFETCH(bool, error);
        QFETCH(bool, availableAfter);
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        // The agreement status "ordered" makes the offer unavailable before the order, as checked
        // below.
        backend.on("POST", "/api/profile/get-agreement-data", TestBackend::json(QByteArray(R"({"createVZRStatus":"ordered"})")));
        backend.on("POST", "/api/profile/create-vzr", TestBackend::json(answer, status));
        CabinetSession s(backend);
        s.signIn();
        load(s);
        QCOMPARE(s.lk->state().isVzrAvailable, std::optional<bool>(false));
        QList<bool> waiting;
        // The first state published during the order must report that the order is waiting.
        connect(s.lk.get(), &CubitBase::stateChanged, this, [&] { waiting << s.lk->vzrOrderWaiting(); });
        waitForTask(s.lk->createDmsVzr(QStringLiteral("IVANOV IVAN")));
        QCOMPARE(waiting.first(), true);
        const auto& order = s.lk->state().isDmsVzrCreate;
        QCOMPARE(order->connectionState, ConnectionState::done);
        QCOMPARE(order->data, created);
        QCOMPARE(order->error.has_value(), error);
        if (error) QCOMPARE(order->error->message, tx("exc_create_vzr"));
        QCOMPARE(s.lk->state().isVzrAvailable, std::optional<bool>(availableAfter));
        const auto body = backend.requestsTo(QStringLiteral("/api/profile/create-vzr")).last().body;
        // The order sends the MedObjIsn from the login and the given Latin name.
        QCOMPARE(body, QByteArray(R"({"MedObjIsn":"mo-1","NameLat":"IVANOV IVAN"})"));
    }

    void countRefreshesAfterAPayment() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        load(s);
        QCOMPARE(s.lk->state().countUnpaidServices, std::optional<int>(2));
        // After a payment the statuses are 3 and 2, so one bill is still unpaid.
        backend.on("POST", "/api/profile/get-services-list", TestBackend::json(billsWithStatuses({"3", "2"})));
        waitForTask(s.lk->refreshUnpaidCount());
        QCOMPARE(s.lk->state().countUnpaidServices, std::optional<int>(1));
        s.lk->logOut();
        // After logout a refresh leaves the state at its default, with no count.
        waitForTask(s.lk->refreshUnpaidCount());
        QCOMPARE(s.lk->state(), DmsLkGlobalState{});
    }

    // The bills page's holder: the bills and a bill's payment link.
    void servicesAndPaymentLink() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        DmsServiceCubit cubit(s.client->repository, *s.session);
        waitForTask(cubit.fetchServices());
        // The three bills come from the happy services-list answer.
        QCOMPARE(cubit.state().dmsServiceData->data->size(), 3);
        waitForTask(cubit.fetchDmsLinkPayment(QStringLiteral("doc-1")));
        QCOMPARE(cubit.state().dmsPaymentUri->data.value_or(""), QStringLiteral("https://pay.example/form?id=1"));
        // The payment-link request sends only the bill's docIsn.
        QCOMPARE(backend.last().body, QByteArray(R"({"docIsn":"doc-1"})"));
        // An answer with no payment_url becomes an error with the payment-link text.
        backend.on("POST", "/api/profile/get-payment-url-isn", TestBackend::json(QByteArray(R"({"error":false})")));
        waitForTask(cubit.fetchDmsLinkPayment(QStringLiteral("doc-1")));
        QVERIFY(cubit.state().dmsPaymentUri->error);
        QCOMPARE(cubit.state().dmsPaymentUri->error->message, tx("exc_get_link_payment"));
        // A 500 on the services list gives an error and drops the bills loaded earlier.
        backend.on("POST", "/api/profile/get-services-list", TestBackend::json(QByteArray("{}"), 500));
        waitForTask(cubit.fetchServices());
        QVERIFY(cubit.state().dmsServiceData->error);
        QVERIFY(!cubit.state().dmsServiceData->data);
        // Sets consentAccepted in the state without sending a request.
        cubit.setConsentAccepted();
        QCOMPARE(cubit.state().consentAccepted, std::optional<bool>(true));
    }

    // The information content: a second of waiting, then the five records in their order.
    void informationContent() {
        VirtualClock clock;
        // The mock's answer waits one second of virtual time: at 999 ms the holder is not done, at
        // 1000 ms it is.
        auto mock = std::make_shared<DmsRepositoryMock>(clock);
        DmsInfoCubit cubit(mock);
        QCOMPARE(cubit.state().snapshot.connectionState, ConnectionState::none);
        auto task = cubit.fetchDmsInfo();
        QCOMPARE(cubit.state().snapshot.connectionState, ConnectionState::waiting);
        clock.advance(999ms);
        QVERIFY(!cubit.done());
        clock.advance(1ms);
        waitForTask(std::move(task));
        const QList<DmsInfoEntity> records = cubit.records();
        QCOMPARE(records.size(), 5);
        QCOMPARE(records[0].dmsInfoTitle.title.value_or(""), tx("dms_info_title_1"));
        QCOMPARE(records[0].dmsInfoText.text.value_or(""), tx("dms_info_text_1"));
        // The three lists hold 5, 8 and 5 points. The third ends with item 18, so the items are
        // numbered across all lists.
        QCOMPARE(records[1].dmsInfoList.list->size(), 5);
        QCOMPARE(records[2].dmsInfoList.list->size(), 8);
        QCOMPARE(records[3].dmsInfoList.list->size(), 5);
        QCOMPARE(records[3].dmsInfoList.list->last(), tx("dms_info_item_18"));
        QVERIFY(!records[4].dmsInfoTitle.title);
        QCOMPARE(records[4].dmsInfoMultiText.span.value_or(""), tx("dms_info_bottom_span"));
        QCOMPARE(records[4].dmsInfoMultiText.text.value_or(""), tx("dms_info_bottom"));
        // The texts follow the language of the moment they are built.
        Localization::instance().setLocale(QStringLiteral("ru"));
        // The same raw record, built while the locale is Russian, gives a different title from the
        // English one the holder already holds.
        const QString ru = DmsInfoDto::fromJson(DmsRepositoryMock::infoRecords().at(0)).dmsInfoTitle.value_or("");
        Localization::instance().setLocale(QStringLiteral("en"));
        QVERIFY(ru != records[0].dmsInfoTitle.title.value_or(""));
        // Everything else of the local repository fails at once.
        bool failed = false;
        try {
            // Every other call of the local repository throws std::logic_error.
            waitForTask(mock->isAvailable());
        } catch (const std::logic_error&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void informationFailure_data() {
        QTest::addColumn<bool>("closedMeanwhile");
        QTest::newRow("open sheet") << false;
        QTest::newRow("sheet closed while it loads") << true;
    }
    // A failure is logged once under the call's name; the sheet shows it only while it is open.
    void informationFailure() {
        QFETCH(bool, closedMeanwhile);
        TalkerService log;
        log.setEchoToStderr(false);
        log.init();
        DmsInfoCubit cubit(std::make_shared<FailingInfo>());
        auto task = cubit.fetchDmsInfo();
        // Closing before the failure arrives still logs it once, but the holder stays not done and
        // shows no error.
        if (closedMeanwhile) cubit.close();
        waitForTask(std::move(task));
        QCOMPARE(failedInfoCalls(log), 1);
        QCOMPARE(cubit.done(), !closedMeanwhile);
        QVERIFY(cubit.records().isEmpty());
        if (closedMeanwhile) return;
        QVERIFY(cubit.state().snapshot.error);
        QCOMPARE(cubit.state().snapshot.error->message, QStringLiteral("no information"));
        // The error's stacktrace is an empty JSON string.
        QCOMPARE(cubit.state().snapshot.error->stacktrace, json::string());
    }

    // The sheet's rows follow the holder: none until the records are there, then one per record,
    // the paragraph with a lead-in as rich text in the title and text styles.
    void informationRows() {
        VirtualClock clock;
        DmsInfoCubit cubit(std::make_shared<DmsRepositoryMock>(clock));
        DmsInfoListModel rows(&cubit);
        // The tester reports any inconsistency in the model's signals or data as a test failure.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto task = cubit.fetchDmsInfo();
        QCOMPARE(rows.count(), 0);
        // The clock is advanced by the mock's own delay, so the records arrive.
        clock.advance(DmsRepositoryMock::infoDelay);
        waitForTask(std::move(task));
        QCOMPARE(rows.count(), 5);
        const auto row = [&](int i) { return rows.data(rows.index(i), Qt::UserRole).value<DmsInfoRow>(); };
        QVERIFY(row(0).showTitle && row(0).showText && !row(0).showMultiText);
        QCOMPARE(row(1).points.size(), 5);
        const DmsInfoRow last = row(4);
        QVERIFY(!last.showTitle && last.showMultiText && last.hasContent);
        // The lead-in and the rest appear HTML-escaped inside the rich text. The lead-in starts
        // after the opening span tag, so its index is above 0, and the rest is searched for after
        // it.
        const int lead = int(last.multiText.indexOf(tx("dms_info_bottom_span").toHtmlEscaped()));
        const int rest = int(last.multiText.indexOf(tx("dms_info_bottom").toHtmlEscaped(), lead + 1));
        QVERIFY(lead > 0 && rest > lead);
        // The rich text opens with a bold span whose font size is the info title style's size.
        QVERIFY(last.multiText.startsWith(QStringLiteral("<span style=\"font-size:%1px;font-weight:700")
                                              .arg(DMSStyleText::infoTitleTextStyle().fontSize())));
    }

    void informationRecordReading_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("ok");
        // An empty object reads with every field absent. A field of the wrong JSON type throws
        // JsonDecodeError.
        QTest::newRow("all four") << QByteArray(R"({"dmsInfoTitle":"t","dmsInfoText":"x","dmsInfoList":["a"],"dmsInfoMultiText":{"span":"s","text":"r"}})") << true;
        QTest::newRow("empty") << QByteArray("{}") << true;
        QTest::newRow("title a number") << QByteArray(R"({"dmsInfoTitle":1})") << false;
        QTest::newRow("list of numbers") << QByteArray(R"({"dmsInfoList":[1]})") << false;
        QTest::newRow("multi-text a list") << QByteArray(R"({"dmsInfoMultiText":["s"]})") << false;
        QTest::newRow("multi-text value a number") << QByteArray(R"({"dmsInfoMultiText":{"span":1}})") << false;
    }
    void informationRecordReading() {
        QFETCH(QByteArray, record);
        QFETCH(bool, ok);
        bool read = true;
        try {
            const DmsInfoEntity e = DmsInfoDto::fromJson(parseJson(record)).toEntity();
            // Only the rows with a span check its value.
            if (record.contains("span")) QCOMPARE(e.dmsInfoMultiText.span.value_or(""), QStringLiteral("s"));
        } catch (const JsonDecodeError&) {
            read = false;
        }
        QCOMPARE(read, ok);
    }
};

QTEST_GUILESS_MAIN(TestDmsCabinetData)
#include "tst_dms_cabinet_data.moc"

// The cabinet session: the login's steps and their failures, the consent question, the token on
// the cabinet client, and what is stored across a restart (never the birth date).

#include "dms_fixture.h"

#include "foundation/localization/localization.h"

#include <QtTest>

using namespace dms_test;

namespace {
// Turns a localization key into its text in the current locale. The expected error messages then
// come from the same translations the session uses, in English once initTestCase has run.
QString tr(const char* key) { return translate(QString::fromLatin1(key)); }

// These four cabinet paths are used both to serve answers and to match the recorded request paths
// in order. Only is-available is served as GET; serveRefusingAt sends every other path as POST.
const QString kAvailable = QStringLiteral("/api/auth/is-available");
const QString kCheck = QStringLiteral("/api/auth/check-agreement");
const QString kConsent = QStringLiteral("/api/auth/confirm-consent");
const QString kAuth = QStringLiteral("/api/auth/get-auth");

// The cabinet answering well but for `failAt` (none when empty), which answers `refusal`.
void serveRefusingAt(TestBackend& backend, const QByteArray& consentPo, const QByteArray& token, const QString& failAt,
                     const QByteArray& refusal) {
    // Installs the full happy answer set first. The single refusal is added afterwards, so the one
    // failing route answers with the refusal body instead of the happy one.
    serveHappyCabinet(backend, consentPo, token);
    // The HTTP method must match how the session calls the path, or the refusal would never be
    // served. Is-available is fetched with GET and the other three steps with POST.
    if (!failAt.isEmpty()) backend.on(failAt == kAvailable ? "GET" : "POST", failAt, TestBackend::json(refusal));
}
} // namespace

// Each slot builds its own TestBackend and CabinetSession, so no login, token or stored text
// carries over from one test to the next. The locale set in initTestCase is the only shared
// setting.
class TestDmsSession : public QObject {
    Q_OBJECT

private slots:
    // Fixes the locale before any row is built, because the data functions call tr() while they
    // fill in their expected errors.
    void initTestCase() { Localization::instance().setLocale(QStringLiteral("en")); }

    // Each row describes one login: the consent flag that check-agreement returns, and the answer
    // the consent stub gives. It also gives the expected number of consent questions, the exact
    // request paths in order, whether the session ends authorized, and the error text shown.
    void loginDecisions_data() {
        QTest::addColumn<QByteArray>("consentPo");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("failAt");     // path answered with a refusal; empty: none
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QString>("error");      // empty: no error
        // These empty values mean "no failing path" and "no refusal body". With them,
        // serveRefusingAt leaves the happy cabinet untouched.
        const QString none;
        const QByteArray ok;
        QTest::newRow("consent recorded: no question") << QByteArray("\"1\"") << true << none << ok << QByteArray("\"t\"") << 0
                                                       << QStringList{kAvailable, kCheck, kAuth} << true << none;
        // A consent flag of "0" asks the question once. Because the answer is yes, confirm-consent
        // is sent between check-agreement and get-auth, making four calls.
        QTest::newRow("consent accepted") << QByteArray("\"0\"") << true << none << ok << QByteArray("\"t\"") << 1
                                          << QStringList{kAvailable, kCheck, kConsent, kAuth} << true << none;
        // An absent (null) consent flag is treated like "0": the question is asked and
        // confirm-consent is sent.
        QTest::newRow("consent absent, accepted") << QByteArray("null") << true << none << ok << QByteArray("\"t\"") << 1
                                                  << QStringList{kAvailable, kCheck, kConsent, kAuth} << true << none;
        // A declined question stops the login after check-agreement with no error text. So this
        // row expects no error and no authorization, with only two calls made.
        QTest::newRow("consent declined: nothing sent") << QByteArray("\"0\"") << false << none << ok << QByteArray("\"t\"") << 1
                                                        << QStringList{kAvailable, kCheck} << false << none;
        // The refusal here is a normal answer with available false, not an HTTP failure. The login
        // stops after the first call with the localized "not available" text.
        QTest::newRow("cabinet unavailable") << QByteArray("\"1\"") << true << kAvailable << QByteArray(R"({"available":false})")
                                             << QByteArray("\"t\"") << 0 << QStringList{kAvailable} << false
                                             << tr("dms_lk_not_available");
        QTest::newRow("policy not found") << QByteArray("\"1\"") << true << kCheck << QByteArray(R"({"error":true})")
                                          << QByteArray("\"t\"") << 0 << QStringList{kAvailable, kCheck} << false
                                          << tr("exc_dms_policy_not_found");
        // The server's explain text is shown exactly as sent, because no localized key exists for
        // it.
        QTest::newRow("consent refused") << QByteArray("\"0\"") << true << kConsent << QByteArray(R"({"error":true,"explain":"no consent"})")
                                         << QByteArray("\"t\"") << 1 << QStringList{kAvailable, kCheck, kConsent} << false
                                         << "no consent";
        // The explain code E0302 is not shown raw. It maps to the localized invalid-birthday
        // message.
        QTest::newRow("wrong birth date") << QByteArray("\"1\"") << true << kAuth << QByteArray(R"({"error":true,"explain":"E0302"})")
                                          << QByteArray("\"t\"") << 0 << QStringList{kAvailable, kCheck, kAuth} << false
                                          << tr("exc_birthday_is_not_valid");
        // A JSON null token, the text "xnullx" and an empty string all end in the same no-token
        // error. The login still made all three calls first.
        QTest::newRow("no token") << QByteArray("\"1\"") << true << none << ok << QByteArray("null") << 0
                                  << QStringList{kAvailable, kCheck, kAuth} << false << tr("exc_dms_no_token");
        QTest::newRow("token null text") << QByteArray("\"1\"") << true << none << ok << QByteArray("\"xnullx\"") << 0
                                         << QStringList{kAvailable, kCheck, kAuth} << false << tr("exc_dms_no_token");
        QTest::newRow("empty token") << QByteArray("\"1\"") << true << none << ok << QByteArray("\"\"") << 0
                                     << QStringList{kAvailable, kCheck, kAuth} << false << tr("exc_dms_no_token");
    }
    void loginDecisions() {
        QFETCH(QByteArray, consentPo);
        QFETCH(bool, accept);
        QFETCH(QString, failAt);
        QFETCH(QByteArray, refusal);
        QFETCH(QByteArray, token);
        QFETCH(int, asked);
        QFETCH(QStringList, calls);
        QFETCH(bool, authorized);
        QFETCH(QString, error);
        TestBackend backend;
        serveRefusingAt(backend, consentPo, token, failAt, refusal);
        // The fixture wires the session, cabinet client, consent stub, storage and log to this
        // backend. Setting accept before signIn decides the stub's answer.
        CabinetSession s(backend);
        s.consent.accept = accept;
        // The spy is attached before signIn so it counts every state change the login makes. At
        // least two are expected in every row.
        QSignalSpy states(s.session.get(), &CubitBase::stateChanged);
        s.signIn();
        QCOMPARE(paths(backend), calls);
        QCOMPARE(s.consent.asked, asked);
        QCOMPARE(s.session->isAuthorized(), authorized);
        // The token must be on the cabinet client exactly when the session reports authorized. A
        // failed or declined login leaves none behind.
        QCOMPARE(s.tokenInstalled(), authorized);
        QVERIFY(states.count() >= 2);
        const auto& snapshot = s.session->state().dmsAuthSnapshot;
        // Every row ends with a snapshot, whether it succeeded, failed or was declined.
        QVERIFY(snapshot);
        if (authorized) {
            QCOMPARE(snapshot->connectionState, ConnectionState::done);
            QCOMPARE(snapshot->data, std::optional<bool>(true));
            QCOMPARE(s.session->state().dmsAuthDataEntity->token.value_or(""), QStringLiteral("t"));
        } else {
            // Any failure, including a decline, puts the snapshot back to none. The error message
            // is compared with an empty QString when the snapshot has no error.
            QCOMPARE(snapshot->connectionState, ConnectionState::none);
            QCOMPARE(snapshot->error ? snapshot->error->message : QString(), error);
        }
        // The password is gone from memory once the login ended, whatever the outcome.
        if (s.session->state().dmsAuthDataEntity) QVERIFY(!s.session->state().dmsAuthDataEntity->pwd);
        // The birth date went to get-auth only, and never into storage.
        for (const auto& r : backend.requests())
            QCOMPARE(r.body.contains("01.02.1990"), r.path == kAuth);
        // Checks every text ever written under the session's key, not just the last one. The birth
        // date must not appear even briefly during the login.
        for (const QString& text : s.storage->history(QStringLiteral("DmsAuthGlobalCubit")))
            QVERIFY2(!text.contains(QStringLiteral("01.02.1990")), qPrintable(text));
    }

    // Same refusal setup as loginDecisions, but each row names the repository step expected in the
    // single log entry.
    void failedStepIsLoggedOnce_data() {
        QTest::addColumn<QByteArray>("consentPo");
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("step");
        QTest::newRow("cabinet unavailable") << QByteArray("\"1\"") << kAvailable << QByteArray(R"({"available":false})")
                                             << QByteArray("\"t\"") << "DMSRepository.isAvailable";
        QTest::newRow("policy not found") << QByteArray("\"1\"") << kCheck << QByteArray(R"({"error":true})")
                                          << QByteArray("\"t\"") << "DMSRepository.checkAgreement";
        QTest::newRow("consent refused") << QByteArray("\"0\"") << kConsent << QByteArray(R"({"error":true,"explain":"no"})")
                                         << QByteArray("\"t\"") << "DMSRepository.setConfirmedConsent";
        QTest::newRow("wrong birth date") << QByteArray("\"1\"") << kAuth << QByteArray(R"({"error":true,"explain":"E0302"})")
                                          << QByteArray("\"t\"") << "DMSRepository.auth";
        // No path is refused here. The failure comes from the unusable token, and it is still
        // blamed on the auth step.
        QTest::newRow("no usable token") << QByteArray("\"1\"") << QString() << QByteArray() << QByteArray("\"xnullx\"")
                                         << "DMSRepository.auth";
    }
    // A failed login writes one failed-call entry, naming the step that failed.
    void failedStepIsLoggedOnce() {
        QFETCH(QByteArray, consentPo);
        QFETCH(QString, failAt);
        QFETCH(QByteArray, refusal);
        QFETCH(QByteArray, token);
        QFETCH(QString, step);
        TestBackend backend;
        serveRefusingAt(backend, consentPo, token, failAt, refusal);
        CabinetSession s(backend);
        // Stops log output going to stderr during the run. init() comes before signIn so that the
        // login's messages are captured in messages().
        s.talker.setEchoToStderr(false);
        s.talker.init();
        s.signIn();
        QVERIFY(!s.session->isAuthorized());
        // Filters the log down to entries carrying the failed-call prefix. Exactly one must exist,
        // so a step logged twice fails the test.
        const QStringList entries = s.talker.messages().filter(QStringLiteral("Ошибка вызова"));
        QCOMPARE(entries.size(), 1);
        // The step name must be followed by " [". This way "DMSRepository.auth" does not match
        // some longer step name that only starts with it.
        QVERIFY2(entries.first().contains(QStringLiteral("Ошибка вызова ") + step + QStringLiteral(" [")), qPrintable(entries.first()));
    }

    void loginStatesInOrder() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        QList<std::pair<std::optional<ConnectionState>, bool>> seen; // snapshot state, has token
        connect(s.session.get(), &CubitBase::stateChanged, this, [&] {
            const auto& st = s.session->state();
            seen.append({st.dmsAuthSnapshot ? std::optional(st.dmsAuthSnapshot->connectionState) : std::nullopt,
                         st.dmsAuthDataEntity && st.dmsAuthDataEntity->token.has_value()});
        });
        s.signIn();
        // Four emissions in this order: waiting without a token, waiting again, a state with no
        // snapshot but a token, then done with the token. A reordering, such as done arriving
        // before the token, fails the comparison.
        const QList<std::pair<std::optional<ConnectionState>, bool>> expected{
            {ConnectionState::waiting, false}, {ConnectionState::waiting, false}, {std::nullopt, true}, {ConnectionState::done, true}};
        QCOMPARE(seen, expected);
    }

    void secondLoginReplacesTheToken() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"", "\"first\"");
        CabinetSession s(backend);
        s.signIn();
        backend.on("POST", kAuth, TestBackend::json(QByteArray(R"({"error":false,"token":"second"})")));
        s.signIn();
        // After two logins there are still two interceptors. The second token replaced the first
        // rather than stacking another interceptor on top.
        QCOMPARE(int(s.client->dio->client().interceptors().size()), 2);
        waitForTask(s.client->api->fetchPolicyData(QStringLiteral("mo-1")));
        // Any cabinet request sent after the second login carries the new token, not "first".
        QCOMPARE(backend.last().header("X-Auth-Token").value_or(""), QByteArray("second"));
        // A later login that fails after the policy check leaves no token behind.
        backend.on("POST", kAuth, TestBackend::json(QByteArray(R"({"error":true,"explain":"x"})")));
        s.signIn();
        QVERIFY(!s.tokenInstalled());
        waitForTask(s.client->api->fetchPolicyData(QStringLiteral("mo-1")));
        QVERIFY(!backend.last().hasHeader("X-Auth-Token"));
    }

    void refusedPolicyKeepsTheEarlierLogin() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        // Keeps the entity from the first, successful login. The refused second attempt must leave
        // it equal.
        const auto before = s.session->state().dmsAuthDataEntity;
        backend.on("POST", kCheck, TestBackend::json(QByteArray(R"({"error":true})")));
        // The second login uses a different agreement number and is refused at check-agreement.
        // That is before any token step, so the earlier session stays authorized.
        s.signIn(QStringLiteral("999999-999-999999"));
        QCOMPARE(s.session->state().dmsAuthDataEntity, before);
        QVERIFY(s.session->isAuthorized());
    }

    // After a restart the session and its header are back without a new login.
    void restartKeepsTheSession() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        // Consent is accepted before the restart so the test can check that this flag also comes
        // back from storage.
        s.session->acceptedFransConsent();
        s.restart();
        QVERIFY(s.session->isAuthorized());
        // The snapshot describes a login in progress and is not restored. Only the entity comes
        // back.
        QVERIFY(!s.session->state().dmsAuthSnapshot);
        QVERIFY(s.session->isAcceptedFransConsent());
        QCOMPARE(s.session->agrId(), QStringLiteral("123456-785-000094-1"));
        // Clears the request log so the count below shows just the fetch. That proves no login
        // calls ran after the restart.
        backend.clearRequests();
        waitForTask(s.client->api->fetchAgreementData(s.session->medObjIsn()));
        QCOMPARE(backend.last().header("X-Auth-Token").value_or(""), QByteArray("tok-1"));
        QCOMPARE(backend.count(), 1); // no login
    }

    void storedFormOfTheLogin() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        // The stored text is parsed as JSON, so formatting differences do not matter. Only the
        // keys and values are compared.
        const json::value stored = parseJson(*s.stored());
        const json::object& o = stored.as_object();
        // The top level holds only the entity. No snapshot or other state is stored.
        QCOMPARE(int(o.size()), 1);
        const json::object& e = o.at("dmsAuthDataEntity").as_object();
        QStringList keys;
        for (const auto& kv : e) keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        // The keys are compared as a list, so their written order is checked too, with pwd last.
        QCOMPARE(keys, (QStringList{"agrId", "agrIsn", "authType", "consentPo", "medObjIsn", "phoneMail", "typeInfo", "error",
                                    "token", "rePassWay", "isAcceptedPublicOffer", "isAcceptedFransConsent", "pwd"}));
        // The pwd key is always written, but its value is null after a completed login.
        QVERIFY(e.at("pwd").is_null());
        QCOMPARE(e.at("error"), json::value(false));
        QCOMPARE(e.at("token"), json::value("tok-1"));
    }

    void logOutClearsStorageAndHeader() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        s.session->logOut();
        // Waits for pending saves. Without this, the stored text could still hold the login when
        // it is read.
        waitForTask(s.session->flushSaves());
        // Logging out writes an explicit null entity instead of removing the key.
        QCOMPARE(*s.stored(), QStringLiteral(R"({"dmsAuthDataEntity":null})"));
        QVERIFY(!s.tokenInstalled());
        QCOMPARE(s.session->state().dmsAuthSnapshot->connectionState, ConnectionState::none);
        // A restart reads that null entity and comes back logged out, with no token on the client.
        s.restart();
        QVERIFY(!s.session->isAuthorized());
        QVERIFY(!s.session->state().dmsAuthDataEntity);
        QVERIFY(!s.tokenInstalled());
    }

    // A login stored with its password by an older version loses it at the first start.
    void storedPasswordIsDroppedAndRewritten() {
        TestBackend backend;
        // A prefilled store is handed to the session, so the session starts from this text instead
        // of an empty store.
        auto store = std::make_shared<InMemorySecureStorage>();
        store->set(QStringLiteral("DmsAuthGlobalCubit"),
                   QStringLiteral(R"({"dmsAuthDataEntity":{"agrId":"1","agrIsn":null,"authType":null,"consentPo":"1",)"
                                  R"("medObjIsn":"m","phoneMail":null,"typeInfo":null,"error":false,"token":"old",)"
                                  R"("rePassWay":null,"isAcceptedPublicOffer":null,"isAcceptedFransConsent":true,"pwd":"01.02.1990"}})"));
        CabinetSession s(backend, store);
        // The state is recovered and then the saves are flushed. This ensures the rewritten text,
        // without the password, has reached the store before it is inspected.
        waitForTask(s.session->recoverState());
        waitForTask(s.session->flushSaves());
        QVERIFY(s.session->isAuthorized());
        QVERIFY(!s.session->state().dmsAuthDataEntity->pwd);
        QVERIFY(!s.stored()->contains(QStringLiteral("01.02.1990")));
        // The rewrite keeps the pwd key but sets it to null, matching the form
        // storedFormOfTheLogin expects.
        QVERIFY(s.stored()->contains(QStringLiteral(R"("pwd":null)")));
        QVERIFY(s.tokenInstalled());
    }

    void unreadableStoredLogin_data() {
        QTest::addColumn<QString>("text");
        // A field of the wrong JSON type counts as unreadable, just like text that is not JSON at
        // all.
        QTest::newRow("token a number") << R"({"dmsAuthDataEntity":{"token":5}})";
        QTest::newRow("flag a text") << R"({"dmsAuthDataEntity":{"isAcceptedFransConsent":"yes"}})";
        QTest::newRow("not JSON") << "{oops";
    }
    void unreadableStoredLogin() {
        QFETCH(QString, text);
        TestBackend backend;
        auto store = std::make_shared<InMemorySecureStorage>();
        store->set(QStringLiteral("DmsAuthGlobalCubit"), text);
        CabinetSession s(backend, store);
        // The recovery must throw for each row. The session must also stay logged out with no
        // token installed.
        bool failed = false;
        try {
            waitForTask(s.session->recoverState());
        } catch (...) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!s.session->isAuthorized());
        QVERIFY(!s.tokenInstalled());
    }

    // A stored login whose token is unusable is restored, but puts nothing on the client.
    void storedNullTokenInstallsNothing() {
        TestBackend backend;
        auto store = std::make_shared<InMemorySecureStorage>();
        // The token here is the text "null", which the session treats as no usable token.
        store->set(QStringLiteral("DmsAuthGlobalCubit"), QStringLiteral(R"({"dmsAuthDataEntity":{"token":"null"}})"));
        CabinetSession s(backend, store);
        waitForTask(s.session->recoverState());
        QVERIFY(s.session->state().dmsAuthDataEntity);
        // The entity is restored from storage, yet the session is not authorized and no header is
        // put on the client.
        QVERIFY(!s.session->isAuthorized());
        QVERIFY(!s.tokenInstalled());
    }

    void franchiseConsent() {
        TestBackend backend;
        CabinetSession s(backend);
        s.session->acceptedFransConsent(); // no login: stays without an entity
        QVERIFY(!s.session->state().dmsAuthDataEntity);
        // Without a login, accepting consent still records true in the snapshot, but creates no
        // entity.
        QCOMPARE(s.session->state().dmsAuthSnapshot->data, std::optional<bool>(true));
        serveHappyCabinet(backend, "\"1\"");
        s.signIn();
        // A fresh login starts without franchise consent, even though it was accepted before the
        // login.
        QVERIFY(!s.session->isAcceptedFransConsent());
        s.session->acceptedFransConsent();
        // The flush is needed so the stored text below already holds the accepted flag.
        waitForTask(s.session->flushSaves());
        QVERIFY(s.session->isAcceptedFransConsent());
        QVERIFY(s.stored()->contains(QStringLiteral(R"("isAcceptedFransConsent":true)")));
        // A new login is a new consent.
        s.signIn();
        QVERIFY(!s.session->isAcceptedFransConsent());
    }

    void screensNeverSeeTheToken() {
        TestBackend backend;
        serveHappyCabinet(backend, "\"1\"");
        CabinetSession s(backend);
        s.signIn();
        // Screens read typed properties only: the login's fields, never the state with its token.
        QVERIFY(!s.session->property("state").isValid());
        QVERIFY(s.session->property("isAuthorized").toBool());
        QCOMPARE(s.session->property("agrId").toString(), QStringLiteral("123456-785-000094-1"));
        const QMetaObject* meta = s.session->metaObject();
        // Walks every meta-object property and checks that none of their text forms contains the
        // token. This covers properties the test does not name.
        for (int i = 0; i < meta->propertyCount(); ++i)
            QVERIFY(!s.session->property(meta->property(i).name()).toString().contains(QStringLiteral("tok-1")));
        // The entity's text form leaves the token out, so a logged or displayed entity does not
        // reveal it.
        QVERIFY(!toText(*s.session->state().dmsAuthDataEntity).contains(QStringLiteral("tok-1")));
    }
};

// Runs the tests under a core application with no GUI, which is enough for signals, spies and the
// fixture's tasks.
QTEST_GUILESS_MAIN(TestDmsSession)
#include "tst_dms_session.moc"

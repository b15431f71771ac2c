// The cabinet's back-end on a loopback server: what each call sends (paths, body keys in order,
// the cabinet token only on profile calls), how each answer is checked, the policy merge and the
// join of bills and services.

#include "dms_fixture.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/http_error.h"
#include "foundation/localization/localization.h"
#include "tests/support/tls_test_server.h"
#include "tests/support/wait_for_task.h"

#include <QSslConfiguration>
#include <QtTest>

using namespace dms_test;
using namespace std::chrono_literals;

namespace {
enum class Failure { none, invalidResponse, appException, decoding, http, other };

template <class T>
std::pair<Failure, std::optional<AppException>> outcomeOf(QCoro::Task<T> task) {
    try {
        waitForTask(std::move(task));
        return {Failure::none, std::nullopt};
    } catch (const InvalidResponseException&) {
        return {Failure::invalidResponse, std::nullopt};
    } catch (const AppException& e) {
        return {Failure::appException, e};
    } catch (const JsonDecodeError&) {
        return {Failure::decoding, std::nullopt};
    } catch (const HttpError&) {
        return {Failure::http, std::nullopt};
    } catch (...) {
        return {Failure::other, std::nullopt};
    }
}

// Resolves a translation key in the current locale, so expected messages in the tables match the
// text the repository reports under the English locale set in initTestCase.
QString tr(const char* key) { return translate(QString::fromLatin1(key)); }

// Fixed login credentials for the auth and consent calls; only agrId, agrIsn and pwd are set, so
// the null MedObjIsn, the AuthTp 0 and the ConsentPo "1" in the exact bodies checked by
// loginBodiesAreExact are values this entity does not set.
DmsAuthDataEntity loginEntity() {
    DmsAuthDataEntity e;
    e.agrId = QStringLiteral("123456-785-000094-1");
    e.agrIsn = QStringLiteral("agr-1");
    e.pwd = QStringLiteral("01.02.1990");
    return e;
}

// One repository call's answer as text, written to `got` (which outlives the call: tests wait for it).
QCoro::Task<> answerOf(DmsNetworkRepository& repo, QString operation, QString& got) {
    // Boolean results become "true" or "false" so every operation's result compares as text in the
    // single result column; co_await binds tighter than the conditional, so the awaited value is
    // what gets tested.
    if (operation == "isAvailable") got = co_await repo.isAvailable() ? "true" : "false";
    else if (operation == "checkAgreement") {
        // The agreement is reported as "AgrIsn/ConsentPo", with absent parts as empty text; for
        // example {"AgrIsn":"a","ConsentPo":"1"} gives "a/1", and a missing ConsentPo would give
        // "a/".
        const auto e = co_await repo.checkAgreement(QStringLiteral("p"));
        got = e.agrIsn.value_or("") + "/" + e.consentPo.value_or("");
    } else if (operation == "setConfirmedConsent") got = co_await repo.setConfirmedConsent(loginEntity()) ? "true" : "false";
    else if (operation == "auth") got = co_await repo.auth(loginEntity());
    else if (operation == "fetchAgreementData") got = toText((co_await repo.fetchAgreementData("m")).values.fullName);
    else if (operation == "fetchPolicyData") got = toText((co_await repo.fetchPolicyData("m")).values.fullName);
    else if (operation == "getMedNote") {
        // If the memo still carries a size, "size kept" is reported instead of the path, so the
        // "memo path only" row, whose answer has "size":"2 KB" but expects the path, also checks
        // that the size is dropped.
        const DmsPolicyDto memo = co_await repo.getMedNoteEntity("m");
        got = memo.values.sizeMedNote ? QStringLiteral("size kept") : toText(memo.values.pathMedNote);
    } else if (operation == "fetchDmsLinkPayment") got = (co_await repo.fetchDmsLinkPayment("d")).toString();
    else got = co_await repo.createDmsVzr("m", "IVANOV") ? "true" : "false";
}

// The bills as "number:services" joined by "|".
QCoro::Task<> billsOf(DmsNetworkRepository& repo, QString& got) {
    // Awaited inside the coroutine, so a thrown failure leaves `got` untouched and reaches
    // outcomeOf instead.
    const auto bills = co_await repo.fetchServiceData(QStringLiteral("m"));
    QStringList parts;
    // Each bill becomes its number and its service count; a bill "1" with no matching services
    // gives "1:0", and a bill with no number and one matching service gives "null:1".
    for (const auto& b : bills) parts << toText(b.billNo) + ":" + QString::number(b.servList.size());
    got = parts.join('|');
}
} // namespace

// Registers Failure with Qt's meta-type system so it can be a QTest column type and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Failure)

class TestDmsRepository : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test function, so the tr and translate calls in the expected columns
    // and the repository's own messages resolve in one known locale.
    void initTestCase() { Localization::instance().setLocale(QStringLiteral("en")); }

    // Every call: method, path, body keys in order, and whether the cabinet token goes with it
    // while the cabinet is logged in.
    void requestTable_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("token");
        // Only the profile rows expect the token; the four auth rows must go without it even
        // though requestTable logs in first.
        QTest::newRow("is-available") << "isAvailable" << QByteArray("GET") << "/api/auth/is-available" << QStringList{} << false;
        QTest::newRow("check-agreement") << "checkAgreement" << QByteArray("POST") << "/api/auth/check-agreement"
                                         << QStringList{"AgrId"} << false;
        QTest::newRow("confirm-consent") << "setConfirmedConsent" << QByteArray("POST") << "/api/auth/confirm-consent"
                                         << QStringList{"AgrIsn", "AgrId", "MedObjIsn", "ConsentPo"} << false;
        QTest::newRow("get-auth") << "auth" << QByteArray("POST") << "/api/auth/get-auth"
                                  << QStringList{"AgrId", "AgrIsn", "MedObjIsn", "AuthTp", "Pwd"} << false;
        QTest::newRow("agreement data") << "fetchAgreementData" << QByteArray("POST") << "/api/profile/get-agreement-data"
                                        << QStringList{"MedObjIsn"} << true;
        QTest::newRow("policy data") << "fetchPolicyData" << QByteArray("POST") << "/api/profile/get-policy-data"
                                     << QStringList{"MedObjIsn"} << true;
        QTest::newRow("memo") << "getMedNote" << QByteArray("POST") << "/api/profile/get-med-note"
                              << QStringList{"MedObjIsn"} << true;
        QTest::newRow("services") << "fetchServiceData" << QByteArray("POST") << "/api/profile/get-services-list"
                                  << QStringList{"MedObjIsn"} << true;
        QTest::newRow("payment link") << "fetchDmsLinkPayment" << QByteArray("POST") << "/api/profile/get-payment-url-isn"
                                      << QStringList{"docIsn"} << true;
        QTest::newRow("travel policy") << "createDmsVzr" << QByteArray("POST") << "/api/profile/create-vzr"
                                       << QStringList{"MedObjIsn", "NameLat"} << true;
    }
    // Calls DmsApi directly rather than the repository, so the recorded request is checked without
    // any parsing of the answer getting in the way.
    void requestTable() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        QFETCH(bool, token);
        TestBackend backend;
        serveHappyCabinet(backend);
        CabinetClient c(backend);
        // Logging in before the call means a missing token header on the auth rows proves the API
        // withholds it, not merely that no token existed.
        c.logIn(QStringLiteral("tok-9"));
        DmsApi& api = *c.api;
        const QString mo = QStringLiteral("mo-1");
        // The immediately invoked lambda picks the call for this row; any operation not matched
        // earlier falls through to createDmsVzr, which is the last row.
        QCoro::Task<HttpResponse> call = [&]() -> QCoro::Task<HttpResponse> {
            if (operation == "isAvailable") return api.checkServiceAvailability();
            if (operation == "checkAgreement") return api.checkAgreement(QStringLiteral("123456-785-000094-1"));
            if (operation == "setConfirmedConsent") return api.setConfirmedConsent(loginEntity());
            if (operation == "auth") return api.auth(loginEntity());
            if (operation == "fetchAgreementData") return api.fetchAgreementData(mo);
            if (operation == "fetchPolicyData") return api.fetchPolicyData(mo);
            if (operation == "getMedNote") return api.getMedNote(mo);
            if (operation == "fetchServiceData") return api.fetchServiceData(mo);
            if (operation == "fetchDmsLinkPayment") return api.fetchDmsLinkPayment(QStringLiteral("doc-1"));
            return api.createDmsVzr(mo, QStringLiteral("IVANOV IVAN"));
        }();
        waitForTask(std::move(call));
        // Exactly one request per call: no retry, preflight or extra fetch may be sent by any API
        // method.
        QCOMPARE(backend.count(), 1);
        const auto& r = backend.last();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        // QStringList equality is ordered, so the body keys must come in the listed order, not
        // just as the same set.
        QCOMPARE(bodyKeys(r), keys);
        QCOMPARE(r.hasHeader("X-Auth-Token"), token);
        // The token value is only read when the header is expected, so the dereference never
        // touches an absent header.
        if (token) QCOMPARE(*r.header("X-Auth-Token"), QByteArray("tok-9"));
        // Both clients' app-info headers go with every call.
        QCOMPARE(r.header("appVersion").value_or(""), QByteArray("2.4.1"));
    }

    // Compares whole bodies byte for byte, which pins key order, the null for an unset MedObjIsn,
    // AuthTp as the number 0 and ConsentPo as the string "1".
    void loginBodiesAreExact() {
        TestBackend backend;
        serveHappyCabinet(backend);
        CabinetClient c(backend);
        waitForTask(c.api->auth(loginEntity()));
        QCOMPARE(backend.last().body,
                 QByteArray(R"({"AgrId":"123456-785-000094-1","AgrIsn":"agr-1","MedObjIsn":null,"AuthTp":0,"Pwd":"01.02.1990"})"));
        waitForTask(c.api->setConfirmedConsent(loginEntity()));
        QCOMPARE(backend.last().body,
                 QByteArray(R"({"AgrIsn":"agr-1","AgrId":"123456-785-000094-1","MedObjIsn":null,"ConsentPo":"1"})"));
    }

    // Before login no token header is sent; after two logins only the latest token goes out;
    // removing the token interceptor makes the header disappear again.
    void tokenHeaderFollowsTheInterceptor() {
        TestBackend backend;
        serveHappyCabinet(backend);
        CabinetClient c(backend);
        waitForTask(c.api->fetchPolicyData(QStringLiteral("mo")));
        QVERIFY(!backend.last().hasHeader("X-Auth-Token"));
        // The second login must replace the first token rather than add a second interceptor,
        // which the interceptor count of 2 below confirms.
        c.logIn(QStringLiteral("first"));
        c.logIn(QStringLiteral("second"));
        waitForTask(c.api->fetchPolicyData(QStringLiteral("mo")));
        QCOMPARE(backend.last().header("X-Auth-Token").value_or(""), QByteArray("second"));
        QCOMPARE(int(c.dio->client().interceptors().size()), 2); // app info + one token interceptor
        c.dio->deleteInterceptor<DmsAuthInterceptor>();
        waitForTask(c.api->fetchPolicyData(QStringLiteral("mo")));
        QVERIFY(!backend.last().hasHeader("X-Auth-Token"));
    }

    // The cabinet token is a credential: a redirect to another origin goes without it.
    void tokenStaysHomeOnRedirects_data() {
        QTest::addColumn<bool>("crossOrigin");
        QTest::newRow("same origin") << false;
        QTest::newRow("other origin") << true;
    }
    // A 307 redirect keeps the method and body under HTTP, so the follow-up must again be a POST
    // to /moved, which is the only route the target serves.
    void tokenStaysHomeOnRedirects() {
        QFETCH(bool, crossOrigin);
        TestBackend backend;
        TestBackend other;
        // In the same-origin row the redirect points back at the same backend, so the token is
        // expected to survive there.
        TestBackend& target = crossOrigin ? other : backend;
        backend.on("POST", "/api/profile/get-policy-data",
                   TestBackend::redirect(target.url(QStringLiteral("/moved")), 307));
        target.on("POST", "/moved", TestBackend::json(QByteArray(R"({"error":false})")));
        CabinetClient c(backend);
        c.logIn(QStringLiteral("tok-9"));
        waitForTask(c.api->fetchPolicyData(QStringLiteral("mo")));
        // One request must reach /moved in both rows, so a missing header can only mean it was
        // stripped, not that the redirect was not followed.
        const auto moved = target.requestsTo(QStringLiteral("/moved"));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.front().hasHeader("X-Auth-Token"), !crossOrigin);
    }

    // Each operation's check of the answer: the result or the failure it raises.
    void answerChecks_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        // A null QString marks a message or result the row does not check.
        const QString none;
        QTest::newRow("available") << "isAvailable" << QByteArray(R"({"available":true})") << 200 << Failure::none << none << "true";
        QTest::newRow("not available") << "isAvailable" << QByteArray(R"({"available":false})") << 200 << Failure::appException
                                       << tr("dms_lk_not_available") << none;
        // A boolean sent as text is a decoding failure, not coerced, and a missing "available" key
        // fails the same way.
        QTest::newRow("available as text") << "isAvailable" << QByteArray(R"({"available":"true"})") << 200 << Failure::decoding << none << none;
        QTest::newRow("available missing") << "isAvailable" << QByteArray("{}") << 200 << Failure::decoding << none << none;
        // An empty body is reported as invalidResponse, kept apart from a body that is present but
        // malformed.
        QTest::newRow("no body") << "isAvailable" << QByteArray() << 200 << Failure::invalidResponse << none << none;
        QTest::newRow("body not an object") << "checkAgreement" << QByteArray("[1]") << 200 << Failure::decoding << none << none;
        // A 500 status raises an HttpError even though the body would otherwise be a valid
        // agreement answer.
        QTest::newRow("status 500") << "checkAgreement" << QByteArray(R"({"error":false})") << 500 << Failure::http << none << none;
        QTest::newRow("agreement found") << "checkAgreement" << QByteArray(R"({"error":false,"AgrIsn":"a","ConsentPo":"1"})")
                                         << 200 << Failure::none << none << "a/1";
        QTest::newRow("agreement refused") << "checkAgreement" << QByteArray(R"({"error":true})") << 200
                                           << Failure::appException << tr("exc_dms_policy_not_found") << none;
        // checkAgreement requires the "error" key; without it decoding fails even when AgrIsn is
        // present.
        QTest::newRow("agreement without error") << "checkAgreement" << QByteArray(R"({"AgrIsn":"a"})") << 200
                                                 << Failure::decoding << none << none;
        QTest::newRow("consent as a number") << "checkAgreement" << QByteArray(R"({"error":false,"ConsentPo":1})") << 200
                                             << Failure::decoding << none << none;
        // setConfirmedConsent accepts an answer with no "error" key as success, unlike
        // checkAgreement and auth.
        QTest::newRow("consent recorded") << "setConfirmedConsent" << QByteArray("{}") << 200 << Failure::none << none << "true";
        QTest::newRow("consent refused") << "setConfirmedConsent" << QByteArray(R"({"error":true,"explain":"no"})") << 200
                                         << Failure::appException << "no" << none;
        QTest::newRow("consent no body") << "setConfirmedConsent" << QByteArray() << 200 << Failure::invalidResponse << none << none;
        QTest::newRow("token") << "auth" << QByteArray(R"({"error":false,"token":"t-1"})") << 200 << Failure::none << none << "t-1";
        QTest::newRow("no token reads null") << "auth" << QByteArray(R"({"error":false})") << 200 << Failure::none << none << "null";
        // For auth a "message" wins over "explain"; without a message, an explain containing 0302
        // is replaced by a localized text, and any other explain is passed on verbatim.
        QTest::newRow("auth message wins") << "auth" << QByteArray(R"({"error":true,"message":"Locked","explain":"0302"})") << 200
                                           << Failure::appException << "Locked" << none;
        QTest::newRow("auth 0302") << "auth" << QByteArray(R"({"error":true,"explain":"code 0302: bad date"})") << 200
                                   << Failure::appException << tr("exc_birthday_is_not_valid") << none;
        QTest::newRow("auth explain") << "auth" << QByteArray(R"({"error":true,"explain":"Try later"})") << 200
                                      << Failure::appException << "Try later" << none;
        QTest::newRow("auth error missing") << "auth" << QByteArray(R"({"token":"t"})") << 200 << Failure::decoding << none << none;
        QTest::newRow("agreement data refused") << "fetchAgreementData" << QByteArray(R"({"error":true})") << 200
                                                << Failure::appException << tr("exc_get_dms_agreement_error") << none;
        QTest::newRow("policy data refused") << "fetchPolicyData" << QByteArray(R"({"error":true})") << 200
                                             << Failure::appException << tr("exc_get_dms_policy_error") << none;
        QTest::newRow("policy data wrong type") << "fetchPolicyData" << QByteArray(R"({"FullName":5})") << 200
                                                << Failure::decoding << none << none;
        QTest::newRow("policy data no body") << "fetchPolicyData" << QByteArray() << 200 << Failure::invalidResponse << none << none;
        // getMedNote never fails: a refused answer, even one with a path, and a 500 with no body
        // both yield an empty memo.
        QTest::newRow("memo refused is empty") << "getMedNote" << QByteArray(R"({"error":true,"path":"x"})") << 200
                                               << Failure::none << none << "null";
        QTest::newRow("memo failed is empty") << "getMedNote" << QByteArray() << 500 << Failure::none << none << "null";
        QTest::newRow("memo path only") << "getMedNote" << QByteArray(R"({"path":"https:\/\/m","size":"2 KB"})") << 200
                                        << Failure::none << none << "https://m";
        QTest::newRow("payment link") << "fetchDmsLinkPayment" << QByteArray(R"({"payment_url":"https:\/\/pay.example/x"})")
                                      << 200 << Failure::none << none << "https://pay.example/x";
        QTest::newRow("payment link refused") << "fetchDmsLinkPayment" << QByteArray(R"({"error":true})") << 200
                                              << Failure::appException << tr("exc_get_link_payment") << none;
        // A refusal, a missing payment_url and an empty one all raise the same localized message.
        QTest::newRow("payment link missing") << "fetchDmsLinkPayment" << QByteArray(R"({"error":false})") << 200
                                              << Failure::appException << tr("exc_get_link_payment") << none;
        QTest::newRow("payment link empty") << "fetchDmsLinkPayment" << QByteArray(R"({"payment_url":""})") << 200
                                            << Failure::appException << tr("exc_get_link_payment") << none;
        QTest::newRow("travel policy created") << "createDmsVzr" << QByteArray("{}") << 200 << Failure::none << none << "true";
        // A refused travel order is reported as false, while a missing body or a 502 raises an
        // AppException instead.
        QTest::newRow("travel policy refused") << "createDmsVzr" << QByteArray(R"({"error":true})") << 200 << Failure::none << none << "false";
        QTest::newRow("travel policy no body") << "createDmsVzr" << QByteArray() << 200 << Failure::appException
                                               << tr("exc_create_vzr") << none;
        QTest::newRow("travel policy transport") << "createDmsVzr" << QByteArray("{}") << 502 << Failure::appException
                                                 << tr("exc_create_vzr") << none;
    }
    // Each row runs one repository call against a backend that gives every request the same
    // answer, then checks the failure kind, the result text or the exception's message and code.
    void answerChecks() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        QFETCH(QString, result);
        TestBackend backend;
        // The fallback answers any method and path; an empty answer column is served as no body at
        // all with the row's status.
        backend.setFallback(answer.isEmpty() ? TestBackend::empty(status) : TestBackend::json(answer, status));
        CabinetClient c(backend);
        DmsNetworkRepository& repo = *c.repository;
        QString got;
        // `got` is only written when the call returns, so it is compared only for rows expecting
        // no failure.
        const auto [kind, exception] = outcomeOf(answerOf(repo, operation, got));
        QCOMPARE(kind, failure);
        if (failure == Failure::none) QCOMPARE(got, result);
        if (exception) {
            QCOMPARE(exception->message().value_or("<none>"), message);
            // Only the refused confirm-consent and the travel order carry no status.
            const bool noCode = operation == "setConfirmedConsent" || operation == "createDmsVzr";
            // Every other exception carries the HTTP status as its code, for example 200 for a
            // refused agreement answered with status 200.
            QCOMPARE(exception->code().has_value(), !noCode);
            if (!noCode) QCOMPARE(*exception->code(), status);
            // The travel-order failure must keep the underlying error it was raised from.
            if (operation == "createDmsVzr") QVERIFY(!exception->error().is_null());
        }
    }

    // The three answers are asked for in order after 500 ms; a later one's present values win.
    void policyIsMergedInOrderAfterTheDelay() {
        TestBackend backend;
        serveHappyCabinet(backend);
        CabinetClient c(backend);
        // The load is started here but only awaited later, so the clock can be stepped while it
        // waits for its delay.
        auto task = c.repository->fetchPolicy(QStringLiteral("mo-1"));
        QCoreApplication::processEvents();
        // The fake clock stops one millisecond short of the delay, and qWait gives real event
        // time, so a request sent too early would have reached the backend.
        c.clock.advance(499ms);
        QTest::qWait(20);
        QCOMPARE(backend.count(), 0);
        // The final millisecond reaches 500 ms, after which the three requests are sent.
        c.clock.advance(1ms);
        const PolicyDmsEntity policy = waitForTask(std::move(task));
        QStringList paths;
        for (const auto& r : backend.requests()) paths << r.path;
        // The requests are made one after another in this fixed order, which the failing-call test
        // relies on when counting requests.
        QCOMPARE(paths, (QStringList{"/api/profile/get-agreement-data", "/api/profile/get-policy-data", "/api/profile/get-med-note"}));
        QCOMPARE(policy.fullName.value_or(""), QStringLiteral("Ivanov Ivan")); // agreement over policy data
        QCOMPARE(policy.clientName.value_or(""), QStringLiteral("OOO Romashka"));
        QCOMPARE(policy.pathMedNote.value_or(""), QStringLiteral("https://docs.example/memo.pdf"));
        QVERIFY(!policy.sizeMedNote); // the memo's size is dropped
        QCOMPARE(policy.groupIsn.value_or(""), QStringLiteral("g-7"));
    }

    // fromDto overlays the dto on an already filled entity: any value present in the dto replaces
    // the old one, even an empty string, and fields absent from the dto keep their old values.
    void mergeKeepsOnlyWhatIsAbsent() {
        PolicyDmsEntity filled;
        filled.fullName = QStringLiteral("A");
        filled.emplName = QStringLiteral("B");
        DmsPolicyDto dto;
        dto.values.fullName = QString(""); // present and empty: replaces
        const PolicyDmsEntity merged = filled.fromDto(dto);
        QCOMPARE(merged.fullName.value_or("<absent>"), QString(""));
        QCOMPARE(merged.emplName.value_or(""), QStringLiteral("B"));
    }

    // The request count shows where the load stops: a refused agreement answer leaves 1 request, a
    // refused policy answer leaves 2, and the memo is never asked for.
    void failingPolicyCallStopsTheLoad_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("requests");
        QTest::newRow("agreement") << "/api/profile/get-agreement-data" << 1;
        QTest::newRow("policy") << "/api/profile/get-policy-data" << 2;
    }
    void failingPolicyCallStopsTheLoad() {
        QFETCH(QString, failing);
        QFETCH(int, requests);
        TestBackend backend;
        serveHappyCabinet(backend);
        backend.on("POST", failing, TestBackend::json(QByteArray(R"({"error":true})")));
        CabinetClient c(backend);
        auto task = c.repository->fetchPolicy(QStringLiteral("mo-1"));
        // Advancing exactly the 500 ms delay releases the first request; the later ones follow
        // only if earlier ones succeed.
        c.clock.advance(500ms);
        QCOMPARE(outcomeOf(std::move(task)).first, Failure::appException);
        QCOMPARE(backend.count(), requests);
    }

    // Bills in answer order, each with the services whose "BillNo" text equals its own.
    void billsAreJoinedWithTheirServices() {
        TestBackend backend;
        serveHappyCabinet(backend);
        CabinetClient c(backend);
        const auto bills = waitForTask(c.repository->fetchServiceData(QStringLiteral("mo-1")));
        // The third bill has no services with its number, so it keeps an empty list; StatusPay
        // arrives as an int.
        QCOMPARE(bills.size(), 3);
        QCOMPARE(bills[0].billNo.value_or(""), QStringLiteral("B-1"));
        QCOMPARE(bills[0].servList.size(), 2);
        QCOMPARE(bills[0].servList[1].nm.value_or(""), QStringLiteral("Visit"));
        QCOMPARE(bills[1].servList.size(), 1);
        QCOMPARE(bills[2].servList.size(), 0);
        QCOMPARE(bills[0].statusPay, std::optional<int>(1));
        QCOMPARE(bills[2].statusPay, std::optional<int>(2));
    }

    void serviceAnswerShapes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result"); // bill numbers : service counts, "|" between bills
        QTest::newRow("no services") << QByteArray("{}") << Failure::none << QString() << "";
        QTest::newRow("no bill list") << QByteArray(R"({"services":{"ServList":[]}})") << Failure::none << QString() << "";
        QTest::newRow("no service list") << QByteArray(R"({"services":{"BillList":[{"BillNo":"1"}]}})") << Failure::none << QString() << "1:0";
        // A bill without a number is joined with the service that also lacks one, "a", but not
        // with the one numbered "1", giving "null:1".
        QTest::newRow("numbers absent on both") << QByteArray(R"({"services":{"BillList":[{"AmountSum":"5"}],"ServList":[{"Nm":"a"},{"BillNo":"1"}]}})")
                                                << Failure::none << QString() << "null:1";
        // A non-numeric StatusPay is tolerated and the bill still loads, unlike a BillNo of the
        // wrong type, which fails the whole answer.
        QTest::newRow("status not a number") << QByteArray(R"({"services":{"BillList":[{"BillNo":"1","StatusPay":"paid"}]}})")
                                             << Failure::none << QString() << "1:0";
        QTest::newRow("refused") << QByteArray(R"({"error":true})") << Failure::appException << translate("exc_get_services_error") << "";
        // Structural faults in the services answer, whether a non-list BillList, a wrong-typed
        // number or a non-object service, all surface as the one converting message.
        QTest::newRow("bill list not a list") << QByteArray(R"({"services":{"BillList":{}}})") << Failure::appException
                                              << translate("exc_error_converting_accounts") << "";
        QTest::newRow("number of wrong type") << QByteArray(R"({"services":{"BillList":[{"BillNo":7}]}})") << Failure::appException
                                              << translate("exc_error_converting_accounts") << "";
        QTest::newRow("service not an object") << QByteArray(R"({"services":{"BillList":[],"ServList":[1]}})") << Failure::appException
                                               << translate("exc_error_converting_accounts") << "";
        // An empty body gives invalidResponse with no message, the same as for the other
        // operations.
        QTest::newRow("no body") << QByteArray() << Failure::invalidResponse << QString() << "";
    }
    void serviceAnswerShapes() {
        QFETCH(QByteArray, answer);
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        QFETCH(QString, result);
        TestBackend backend;
        // Without a status, the backend answers with its default status for both the empty and the
        // JSON answers.
        backend.setFallback(answer.isEmpty() ? TestBackend::empty() : TestBackend::json(answer));
        CabinetClient c(backend);
        QString got;
        const auto [kind, exception] = outcomeOf(billsOf(*c.repository, got));
        QCOMPARE(kind, failure);
        if (kind == Failure::none) QCOMPARE(got, result);
        if (exception) QCOMPARE(exception->message().value_or(""), message);
    }

    // Only an https document is checked, with a HEAD request on that very address.
    void documentCheck() {
        // A local TLS server supplies real https addresses, since only https links are checked.
        TlsTestServer tls;
        QVERIFY2(tls.isReady(), qPrintable(tls.failure()));
        tls.on(QStringLiteral("/policy.pdf"), {200, "application/pdf", "", {}});
        tls.on(QStringLiteral("/gone.pdf"), {404, "text/plain", "", {}});
        // Adding the server's certificate to the process-wide default SSL configuration lets the
        // check's request verify it; the change stays in place for the rest of the process.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificate(tls.certificate());
        QSslConfiguration::setDefaultConfiguration(ssl);
        TestBackend backend;
        backend.setFallback(TestBackend::empty(200));
        CabinetClient c(backend);
        c.logIn(QStringLiteral("tok"));
        // A 200 answer counts as available and a 404 as not.
        QVERIFY(waitForTask(c.repository->checkAvailableUrl(tls.url(QStringLiteral("/policy.pdf")).toString())));
        QVERIFY(!waitForTask(c.repository->checkAvailableUrl(tls.url(QStringLiteral("/gone.pdf")).toString())));
        // The server saw both paths exactly as given, one request each.
        QCOMPARE(tls.requestedPaths(), (QStringList{"/policy.pdf", "/gone.pdf"}));
        // Not https, not absolute, or absent: not available, and nothing is asked.
        for (const QString& link : {backend.url(QStringLiteral("/doc.pdf")).toString(), QStringLiteral("null"),
                                    QStringLiteral("/doc.pdf"), QString()})
            QVERIFY(!waitForTask(c.repository->checkAvailableUrl(link)));
        // None of those links produced a request to the backend.
        QCOMPARE(backend.count(), 0);
        // The check never carries the cabinet token, even while logged in.
        waitForTask(c.api->checkAvailableUrl(backend.url(QStringLiteral("/doc.pdf")).toString()));
        QCOMPARE(backend.last().method, QByteArray("HEAD"));
        QVERIFY(!backend.last().hasHeader("X-Auth-Token"));
    }
};

// Builds a main on QCoreApplication, with no GUI, that runs every private slot as a test.
QTEST_GUILESS_MAIN(TestDmsRepository)
#include "tst_dms_repository.moc"

/*
 * Builds the cabinet's network client against a loopback test back end, the session and data
 * holders on top of it, and canned answers for a cabinet where every call succeeds. CabinetClient
 * creates config, container, API and repository in that order, each built from the one before, and
 * gives the repository a VirtualClock that tests must advance for its pauses to end.
 * CabinetSession keeps one store across restarts: build() drops the data holder before the session
 * it was built over, then makes a fresh client and holders, and restart() flushes pending saves
 * first so that recoverState on the new session reads them. happyCabinet() lists method, path and
 * body triples, which serveHappyCabinet() registers and happyAnswer() looks up.
 */
#pragma once
// The cabinet's client pointed at a loopback back end: config, container, API and repository on
// virtual time, plus the answers of a cabinet that logs in and serves one policy with two bills.

#include "foundation/data/network/dms_auth_interceptor.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/environment/app_config.h"
#include "features/dms/data/dms_network_repository.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/virtual_clock.h"

#include <memory>

namespace dms_test {

// The package info given to every container this fixture builds.
inline PackageInfo package() {
    return PackageInfo{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), QStringLiteral("2.4.1"),
                       QStringLiteral("241")};
}

struct CabinetClient {
    // Only the DMS API root is changed, to the back end's URL, so cabinet calls go to the loopback
    // server; every other setting comes from the build.
    explicit CabinetClient(const TestBackend& backend) {
        AppSettings s = AppSettings::fromBuild();
        s.dmsApiRoot = backend.url().toString();
        config = AppConfig::prod(s);
        dio = std::make_unique<DmsDioContainer>(*config, package());
        api = std::make_shared<DmsApi>(*dio);
        // The repository gets the client's clock, so its pauses end only when a test advances
        // client->clock.
        repository = std::make_shared<DmsNetworkRepository>(api, clock);
    }
    // Adds an interceptor carrying the given token to the container. Each call adds another one.
    void logIn(const QString& token) { dio->addInterceptor(std::make_shared<DmsAuthInterceptor>(token)); }

    // Declared first, so it is destroyed last, after the repository it was handed to.
    VirtualClock clock;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<DmsDioContainer> dio;
    std::shared_ptr<DmsApi> api;
    std::shared_ptr<DmsNetworkRepository> repository;
};

// A consent prompt that answers as told and counts how often it was asked.
struct ScriptedConsent {
    // The prompt reads this at call time, so a test can change the answer between calls.
    bool accept = true;
    int asked = 0;
    // The returned prompt captures this, so the ScriptedConsent must outlive any session holding
    // it; CabinetSession keeps it as a member for that reason.
    DmsAuthGlobalCubit::ConsentPrompt prompt() {
        return [this] {
            ++asked;
            return answer(accept);
        };
    }
    // A coroutine that finishes at once with the given answer.
    static QCoro::Task<bool> answer(bool accepted) { co_return accepted; }
};

// The cabinet session and data holders over one client and one store, as the app wires them.
// restart() makes new holders and a new client over the same store, as a new run would.
struct CabinetSession {
    // A store passed in is kept, so two sessions or a restart can share saved state. Without one a
    // fresh empty store is made.
    explicit CabinetSession(TestBackend& backend, std::shared_ptr<InMemorySecureStorage> store = nullptr)
        : backend(backend), storage(store ? std::move(store) : std::make_shared<InMemorySecureStorage>()) {
        build();
    }
    void build() {
        // lk is reset before session because lk was built over *session and must not outlive it.
        lk.reset();
        session.reset();
        // Each build makes a new client, so the container starts with no interceptor left from the
        // earlier run.
        client = std::make_unique<CabinetClient>(backend);
        session = std::make_unique<DmsAuthGlobalCubit>(client->repository, *client->dio, *storage, talker);
        session->setConsentPrompt(consent.prompt());
        lk = std::make_unique<DmsLkGlobalCubit>(client->repository, *session);
    }
    void restart() {
        // Pending saves are flushed before the old session is dropped, so the store holds its
        // latest state when recoverState runs on the new one.
        waitForTask(session->flushSaves());
        build();
        waitForTask(session->recoverState());
    }
    // The default policy and birthday match the agreement in the happy cabinet's answers.
    void signIn(const QString& policy = QStringLiteral("123456-785-000094-1"),
                const QString& birthday = QStringLiteral("01.02.1990")) {
        waitForTask(session->signIn(policy, birthday));
        // Flushing after sign-in lets stored() show the login immediately.
        waitForTask(session->flushSaves());
    }
    // The value the session saved under the key "DmsAuthGlobalCubit", or absent if nothing was
    // saved.
    std::optional<QString> stored() const { return storage->value(QStringLiteral("DmsAuthGlobalCubit")); }
    // True once the current client's container has a DmsAuthInterceptor installed.
    bool tokenInstalled() const { return client->dio->client().findInterceptor<DmsAuthInterceptor>() != nullptr; }

    TestBackend& backend;
    std::shared_ptr<InMemorySecureStorage> storage;
    TalkerService talker;
    ScriptedConsent consent;
    std::unique_ptr<CabinetClient> client;
    std::unique_ptr<DmsAuthGlobalCubit> session;
    std::unique_ptr<DmsLkGlobalCubit> lk;
};

// The request paths in the order the back end received them.
inline QStringList paths(const TestBackend& b) {
    QStringList out;
    for (const auto& r : b.requests()) out << r.path;
    return out;
}

// A cabinet that answers every call well: policy "123456-785-000094-1", insured object "mo-1",
// a consent not yet recorded, token "tok-1", a franchise policy with two unpaid bills of three.
struct CabinetAnswer {
    QByteArray method;
    QString path;
    QByteArray body;
};
// consentPo and token are raw JSON spliced into the bodies, so callers pass them already quoted,
// as the defaults do. The services list has three bills with statuses 1, 3 and 2.
inline QList<CabinetAnswer> happyCabinet(const QByteArray& consentPo = "\"0\"", const QByteArray& token = "\"tok-1\"") {
    QList<CabinetAnswer> out;
    // Adds one method, path and body triple to out, in call order.
    auto on = [&out](const char* method, const char* path, const QByteArray& body) {
        out.append({QByteArray(method), QString::fromLatin1(path), body});
    };
    on("GET", "/api/auth/is-available", R"({"available":true})");
    on("POST", "/api/auth/check-agreement",
        R"({"error":false,"AgrId":"123456-785-000094-1","AgrIsn":"agr-1","AuthType":"0","ConsentPo":)"
        + consentPo + R"(,"MedObjIsn":"mo-1","PhoneMail":"p","TypeInfo":"t","RePassWay":"r"})");
    on("POST", "/api/auth/confirm-consent", R"({"error":false})");
    on("POST", "/api/auth/get-auth", R"({"error":false,"token":)" + token + "}");
    on("POST", "/api/profile/get-agreement-data",
        R"({"error":false,"FullName":"Ivanov Ivan","GroupIsn":"g-7","IsFranchAgr":"1",)"
        R"("createVZRStatus":"none","printedForm":"https://docs.example/policy.pdf"})");
    on("POST", "/api/profile/get-policy-data",
        R"({"error":false,"FullName":"IVANOV I.","ClientName":"OOO Romashka",)"
        R"J("PoliceDateEnd":"31.12.2026","EmplName":"Petrova Anna","EmplPhone":"+7 (495) 111-22-33 (245)",)J"
        R"("ServPhone":"+7 800 100-00-01","FederalPhone":"+7 800 200-00-02"})");
    on("POST", "/api/profile/get-med-note",
        R"({"error":false,"path":"https://docs.example/memo.pdf","size":"1 MB"})");
    on("POST", "/api/profile/get-services-list",
        R"({"error":false,"services":{"BillList":[)"
        R"({"BillNo":"B-1","HospName":"Clinic 1","AmountSum":"1500","StatusPay":"1","DateEndPay":"05.03.2026","DocIsn":"doc-1","printedForm":"https://docs.example/b1.pdf","SizePrintedForm":"12 KB"},)"
        R"({"BillNo":"B-2","HospName":"Clinic 2","AmountSum":"700","StatusPay":"3","DatePayFact":"01.02.2026","DocIsn":"doc-2"},)"
        R"({"BillNo":"B-3","HospName":"Clinic 1","AmountSum":"300","StatusPay":"2","DateEndPay":"01.01.2026","DatePayFact":"10.01.2026","DocIsn":"doc-3"}],)"
        R"("ServList":[{"BillNo":"B-1","Nm":"X-ray","AmountSum":"1000"},{"BillNo":"B-1","Nm":"Visit","AmountSum":"500"},)"
        R"({"BillNo":"B-2","Nm":"Test","AmountSum":"700"}]}})");
    on("POST", "/api/profile/get-payment-url-isn",
        R"({"error":false,"payment_url":"https://pay.example/form?id=1"})");
    on("POST", "/api/profile/create-vzr", R"({"error":false})");
    return out;
}
// Registers every answer as a JSON answer. Tests register a different answer for a path afterwards
// to override it.
inline void serveHappyCabinet(TestBackend& b, const QByteArray& consentPo = "\"0\"", const QByteArray& token = "\"tok-1\"") {
    for (const CabinetAnswer& a : happyCabinet(consentPo, token)) b.on(a.method, a.path, TestBackend::json(a.body));
}
// The body happyCabinet() answers at the path.
inline QByteArray happyAnswer(const QString& path, const QByteArray& consentPo = "\"1\"", const QByteArray& token = "\"tok-1\"") {
    for (const CabinetAnswer& a : happyCabinet(consentPo, token))
        if (a.path == path) return a.body;
    return {};
}

// The keys of a JSON object body, in order.
inline QStringList bodyKeys(const TestBackend::Request& r) {
    QStringList keys;
    if (r.body.isEmpty()) return keys;
    const auto v = r.json();
    if (!v.is_object()) return {QStringLiteral("<not an object>")};
    // Each key is converted from UTF-8 using its explicit size.
    for (const auto& kv : v.get_object()) keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return keys;
}

} // namespace dms_test

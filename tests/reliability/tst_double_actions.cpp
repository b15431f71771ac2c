// Every submit pressed twice in a row sends what pressing it once sends (all requests counted):
// the second press while the first runs is ignored.

#include "features/auth/data/auth_network_repository.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/profile/domain/profile_details_cubit.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "tests/osago/osago_samples.h"
#include "tests/support/fault_table.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
TestBackend::Answer ok(const char* text) { return TestBackend::json(QByteArray(text)); }
const char* kUser = R"({"data":{"id":42,"firstname":"Иван","lastname":"Петров","api_token":"tok-secret-1"}})";

// One submit: arranges its answers and holder on env, then presses `presses` times in a row.
struct Submit {
    QString name;
    QString path; // the request a press sends
    std::function<void(FaultEnv&, int presses, std::vector<std::shared_ptr<void>>& keep)> press;
};

std::shared_ptr<AuthNetworkRepository> auth(FaultEnv& env) {
    return std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(env.client()));
}
std::shared_ptr<OSAGONetworkRepository> osago(FaultEnv& env) {
    return std::make_shared<OSAGONetworkRepository>(std::make_shared<OSAGOApi>(env.client()), env.clock);
}
void arrangeOsago(TestBackend& b) {
    b.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"100"}}}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/vadEdode/agrCalc"),
         ok(R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"8000","OsagoPrem":"7999"}}}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/set-scan-data"), ok("{}"));
    b.on("POST", QStringLiteral("/api/v1/ais/agrConfirm"), ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1"}}})"));
}
OSAGODraftEntity readyDraft() {
    OSAGODraftEntity d = osago_samples::fullDraft();
    OSAGOAttachDocumentState photos;
    photos.documents = {OSAGOAttachDocumentEntity{QStringLiteral("1"), {}, {}, {}}};
    photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("1"), QStringLiteral("/p"), QStringLiteral("QQ==")}};
    d.osagoAttachDocumentState = photos;
    d.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), QStringLiteral("7999")};
    return d;
}

QList<Submit> submits() {
    static QTemporaryDir dir;
    static const QString photo = [] {
        const QString p = dir.filePath(QStringLiteral("shot.jpg"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write("\xFF\xD8\xFF\xE0 fake");
        return p;
    }();
    QList<Submit> out;
    out << Submit{QStringLiteral("log in"), QStringLiteral("/api/v1/login"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/login"), ok(kUser).after(100ms));
                      auto session = std::make_shared<AuthGlobalCubit>(auth(env), nullptr, env.dio(), env.storage, env.talker);
                      auto holder = std::make_shared<LoginCubit>(auth(env), session.get());
                      keep = {session, holder};
                      for (int i = 0; i < n; ++i) holder->startLogin(QStringLiteral("secret-pass-1"), QStringLiteral("ivan@example.ru"));
                  }};
    out << Submit{QStringLiteral("register"), QStringLiteral("/api/v1/register"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/register"), ok(kUser).after(100ms));
                      auto holder = std::make_shared<RegisterCubit>(auth(env));
                      keep = {holder};
                      holder->updateField(QStringLiteral("email"), QStringLiteral("ivan@example.ru"));
                      for (int i = 0; i < n; ++i) holder->startRegister();
                  }};
    out << Submit{QStringLiteral("password recovery"), QStringLiteral("/api/v1/password/reset"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/password/reset"), ok(R"({"message":"sent"})").after(100ms));
                      auto holder = std::make_shared<RecoveryBloc>(std::make_shared<NetworkRecoveryPasswordRepository>(
                          std::make_shared<RecoveryPasswordApi>(env.client())));
                      keep = {holder};
                      for (int i = 0; i < n; ++i) holder->add(QStringLiteral("ivan@example.ru"));
                  }};
    out << Submit{QStringLiteral("profile retry"), QStringLiteral("/api/v1/ais/subjInfo"), [](FaultEnv& env, int n, auto& keep) {
                      // The first load fails; the retry button is what is pressed.
                      env.backend.onSequence("POST", QStringLiteral("/api/v1/ais/subjInfo"),
                                             {TestBackend::json(QByteArray(R"({"message":"busy"})"), 500),
                                              ok(R"({"data":{"fullname":"Петров Иван"}})").after(100ms)});
                      auto holder = std::make_shared<ProfileDetailsCubit>(std::make_shared<ProfileDetailsNetworkRepository>(
                          std::make_shared<ProfileDetailsApi>(env.client())));
                      keep = {holder};
                      holder->getProfileDetails(QStringLiteral("42"), QStringLiteral("ru"));
                      QTRY_VERIFY(holder->state().hasError());
                      env.backend.clearRequests();
                      for (int i = 0; i < n; ++i) holder->retry();
                  }};
    out << Submit{QStringLiteral("account deletion"), QStringLiteral("/api/v1/remove"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/login"), ok(kUser)); // the password check
                      env.backend.on("GET", QStringLiteral("/api/v1/remove"), ok(R"({"message":"ok"})").after(100ms));
                      UserEntity user;
                      user.id = QStringLiteral("42");
                      user.apiToken = QStringLiteral("tok-secret-1");
                      auto holder = std::make_shared<DeletePersonalAccountCubit>(auth(env), nullptr, user);
                      keep = {holder};
                      for (int i = 0; i < n; ++i) holder->startDelete(QStringLiteral("secret-pass-1"));
                  }};
    out << Submit{QStringLiteral("scan"), QStringLiteral("/api/v1/recognition"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/recognition"), ok(R"({"task_id":"t-1","status":"new"})").after(100ms));
                      env.backend.on("GET", QStringLiteral("/api/v1/recognition/t-1"),
                                     ok(R"({"task_id":"t-1","status":"done","result":{"surname":"Петров"}})"));
                      auto holder = std::make_shared<ScanDocumentCubit>(
                          std::make_shared<ScanDocumentNetworkRepository>(env.dio()), env.clock);
                      keep = {holder};
                      for (int i = 0; i < n; ++i) holder->sendScanDocument(photo, QVariantList{QStringLiteral("passp")});
                  }};
    out << Submit{QStringLiteral("calculate"), QStringLiteral("/api/v1/ais/vadEdode/agrCalc"), [](FaultEnv& env, int n, auto& keep) {
                      arrangeOsago(env.backend);
                      auto holder = std::make_shared<OSAGODraftCubit>(osago(env), env.storage, env.talker, env.clock);
                      keep = {holder};
                      holder->addNewListItemAndSetCurrentIndex();
                      holder->updateDraftListItem(osago_samples::allParts(osago_samples::fullDraft()));
                      for (int i = 0; i < n; ++i) holder->startSendData();
                  }};
    out << Submit{QStringLiteral("confirm and pay"), QStringLiteral("/api/v1/ais/agrConfirm"), [](FaultEnv& env, int n, auto& keep) {
                      arrangeOsago(env.backend);
                      auto holder = std::make_shared<OSAGODraftCubit>(osago(env), env.storage, env.talker, env.clock);
                      keep = {holder};
                      holder->addNewListItemAndSetCurrentIndex();
                      holder->updateDraftListItem(osago_samples::allParts(readyDraft()));
                      for (int i = 0; i < n; ++i) holder->startFetchAgrConfirm();
                  }};
    return out;
}

// Runs until nothing is sent for a while, moving virtual time on while the holder waits on it.
void settle(FaultEnv& env) {
    int quiet = 0;
    int last = -1;
    QDeadlineTimer deadline(15s);
    while (quiet < 30 && !deadline.hasExpired()) {
        QTest::qWait(10);
        if (env.clock.sleepers() > 0) env.clock.advance(1s);
        quiet = env.backend.count() == last && last > 0 ? quiet + 1 : 0;
        last = env.backend.count();
    }
}
} // namespace

class TestDoubleActions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { osago_samples::useShippedTranslations(); }

    void pressedTwiceSendsOnce_data() {
        QTest::addColumn<int>("row");
        const auto all = submits();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(qPrintable(all[i].name)) << i;
    }
    void pressedTwiceSendsOnce() {
        QFETCH(int, row);
        const Submit s = submits().at(row);
        int once = 0;
        {
            FaultEnv env;
            std::vector<std::shared_ptr<void>> keep;
            s.press(env, 1, keep);
            settle(env);
            once = env.backend.count();
            QVERIFY(!env.backend.requestsTo(s.path).isEmpty());
            QVERIFY2(once >= 1, "one press sent nothing");
        }
        FaultEnv env;
        std::vector<std::shared_ptr<void>> keep;
        s.press(env, 2, keep);
        settle(env);
        QCOMPARE(env.backend.count(), once);
    }

    // Confirming a draft's removal twice (removal is local, by id) removes that draft only.
    void removeDraftTwiceRemovesOne() {
        FaultEnv env;
        OSAGODraftCubit holder(osago(env), env.storage, env.talker, env.clock);
        for (int i = 0; i < 3; ++i) holder.addNewListItemAndSetCurrentIndex();
        const QList<OSAGODraftEntity> before = *holder.state().osagoDraftList;
        holder.removeItemListToId(before.at(1).id);
        holder.removeItemListToId(before.at(1).id);
        const QList<OSAGODraftEntity> after = *holder.state().osagoDraftList;
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.at(0).id, before.at(0).id);
        QCOMPARE(after.at(1).id, before.at(2).id);
        QCOMPARE(env.backend.count(), 0);
    }
};

QTEST_MAIN(TestDoubleActions)
#include "tst_double_actions.moc"

// The update check: its request on the loopback back-end, reading the answer, the version rule
// and the decision tables of the compulsory and the optional dialog.

#include "foundation/localization/localization.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/http_error.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/debug_tools.h"
#include "features/app_update/data/app_update_api.h"
#include "features/app_update/data/app_update_network_repository.h"
#include "features/app_update/domain/app_update_dialog_presenter.h"
#include "features/app_update/domain/app_update_service.h"
#include "features/app_update/domain/app_version.h"
#include "features/app_update/presentation/app_update_dialogs.h"
#include "features/device_info/domain/app_platform_service.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/deferred_work.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include "foundation/presentation/modals/overlay_service.h"

#include <QtTest>

// (JSON below writes "/" as "\\/": moc takes "//" inside raw strings for a comment.)

using namespace std::chrono_literals;

namespace {
// Builds the package info that both the loopback client and the service read. Only the version
// changes from test to test, so one argument sets the running version, and the other three fields
// stay fixed.
PackageInfo package(const QString& version) {
    return PackageInfo{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), version, QStringLiteral("1")};
}

// Reports a preset platform kind. With none set, appPlatform throws, which lets failuresGiveFalse
// check that a platform that cannot be told apart gives false instead of an escaped exception.
class FixedPlatform : public AppPlatformService {
public:
    explicit FixedPlatform(std::optional<AppPlatform> p) : platform(p) {}
    std::optional<AppPlatform> platform;
    AppPlatform appPlatform() const override {
        if (!platform) throw std::logic_error("not set up");
        return *platform;
    }
};

// Answers fetchUpdateList from `answer`, or throws InvalidResponseException when it is empty. Each
// (version, store type) pair is recorded before anything else, so requests are counted even when
// the call then fails.
class StubRepository : public AppUpdateRepository {
public:
    std::optional<AppUpdateDto> answer;   // nothing: the call fails
    QList<std::pair<QString, QString>> calls;
    QCoro::Task<AppUpdateDto> fetchUpdateList(QString appVersion, QString storeType,
                                              std::optional<std::chrono::milliseconds>) override {
        // Recorded before the await and before the possible throw, so decisions can assert that
        // two requests were made in every row.
        calls.append({appVersion, storeType});
        co_await test_support::answerLater();
        if (!answer) throw InvalidResponseException();
        co_return AppUpdateDto(*answer); // a copy: QCoro moves from a returned lvalue
    }
};

// Turns each dialog request into one "version|url" string. Comparing these lists shows which
// dialog the service asked for and how many times.
class RecordingPresenter : public AppUpdateDialogPresenter {
public:
    QStringList hard;   // "version|url"
    QStringList soft;
    void showHardUpdate(const QString& v, const QString& u) override { hard << v + '|' + u; }
    void showSoftUpdate(const QString& v, const QString& u) override { soft << v + '|' + u; }
};

// A loopback client whose package info carries the given version. The tests build their API from
// its dio.
struct Client : LoopbackClient {
    Client(const TestBackend& backend, TalkerService& talker, const QString& version)
        : LoopbackClient(backend, talker, package(version)) {}
};

// An https address, the only scheme the store opener accepts; rows that use http or other schemes
// are compared against it.
const QString kStore = QStringLiteral("https://store.example/app/marlevo");
} // namespace

// Every test shares one talker and one virtual overlay clock. Setup installs the clock in the
// singleton overlay service, and teardown takes it out again.
class TestAppUpdate : public QObject {
    Q_OBJECT
    TalkerService m_talker;
    // The snack bars run on it, so none is still on its way out when the test ends.
    VirtualClock m_overlayClock;

private slots:
    void initTestCase() {
        // Quiet logging keeps expected failures (bad answers, refused platforms) out of the test
        // output.
        m_talker.setEchoToStderr(false);
        debug_tools::setEnabled(false);
        // Snack bars shown by storeOpensOnlyHttps are timed on this clock, so the tests decide
        // when they expire and no real timer runs.
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void cleanup() {
        // Moves the overlay clock a full minute ahead, then drains deferred work, so no snack bar
        // or queued work from one test carries into the next.
        m_overlayClock.advance(std::chrono::minutes(1));
        test_support::finishDeferredWork();
    }
    // The singleton outlives this object, so it must not keep a pointer to the member clock.
    void cleanupTestCase() { OverlayService::instance().setClock(nullptr); }

    // ---- request and answer ----
    void requestCarriesVersionAndStoreButNoToken() {
        // Calls the API directly, without the repository, and inspects the raw request the
        // loopback back end received.
        TestBackend backend;
        backend.on("GET", "/api/v1/versions", TestBackend::json(QByteArray(R"({"hardUpdate": "1.0.0"})")));
        Client client(backend, m_talker, QStringLiteral("2.4.1"));
        AppUpdateApi api(*client.dio);
        const HttpResponse r = waitForTask(api.fetchUpdateList(QStringLiteral("2.4.1"), QStringLiteral("huawei")));
        QCOMPARE(r.statusCode, 200);
        const auto& req = backend.last();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, QStringLiteral("/api/v1/versions"));
        QCOMPARE(req.header("appVersion"), std::optional<QByteArray>("2.4.1"));
        QCOMPARE(req.header("storeType"), std::optional<QByteArray>("huawei"));
        QCOMPARE(req.header("packageName"), std::optional<QByteArray>("ru.marlevo.app"));
        // The version endpoint is requested without a token.
        QVERIFY(!req.hasHeader("Authorization"));
        // HTTP header names ignore case, so they are counted case-insensitively. Exactly one
        // appVersion header must appear, not one from the client and a second from the call.
        int appVersionHeaders = 0;
        for (const auto& [name, value] : req.headers)
            if (name.compare("appVersion", Qt::CaseInsensitive) == 0) ++appVersionHeaders;
        QCOMPARE(appVersionHeaders, 1);
    }

    // The repository decodes the known keys into optionals. An unknown key ("other") is ignored
    // without error, and the escaped "\\/" in the JSON reads back as a plain "/" in storeUrl.
    void readsTheAnswer() {
        TestBackend backend;
        backend.on("GET", "/api/v1/versions",
                   TestBackend::json(QByteArray("{\"softUpdate\": \"2.1.0\", \"hardUpdate\": \"1.5.0\", "
                                                "\"storeUrl\": \"https:\\/\\/s.example\\/x\", \"appVersion\": \"2.1.0\", "
                                                "\"buildNumber\": \"210\", \"other\": 5}")));
        Client client(backend, m_talker, QStringLiteral("2.0.0"));
        AppUpdateNetworkRepository repository(std::make_shared<AppUpdateApi>(*client.dio));
        const AppUpdateDto dto = waitForTask(repository.fetchUpdateList(QStringLiteral("2.0.0"), QStringLiteral("aurora")));
        QCOMPARE(dto.softUpdate, std::optional<QString>(QStringLiteral("2.1.0")));
        QCOMPARE(dto.hardUpdate, std::optional<QString>(QStringLiteral("1.5.0")));
        QCOMPARE(dto.storeUrl, std::optional<QString>(QStringLiteral("https://s.example/x")));
        QCOMPARE(dto.appVersion, std::optional<QString>(QStringLiteral("2.1.0")));
    }

    // Maps each status and body to the exception the repository must raise. An empty 200 body
    // gives InvalidResponse. A number where a string is expected, or a top-level array, gives
    // JsonDecode. A 500 gives HttpError whatever its body says.
    void badAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("no body") << 200 << QByteArray() << "InvalidResponse";
        QTest::newRow("number for a version") << 200 << QByteArray(R"({"hardUpdate": 2})") << "JsonDecode";
        QTest::newRow("number for the build") << 200 << QByteArray(R"({"buildNumber": 210})") << "JsonDecode";
        QTest::newRow("a list") << 200 << QByteArray("[1, 2]") << "JsonDecode";
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})") << "Http";
    }
    void badAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        TestBackend backend;
        // An empty body means the back end sends no body at all, not JSON; that is the only case
        // that yields InvalidResponse.
        backend.on("GET", "/api/v1/versions",
                   body.isEmpty() ? TestBackend::empty(status) : TestBackend::json(body, status));
        Client client(backend, m_talker, QStringLiteral("2.0.0"));
        AppUpdateNetworkRepository repository(std::make_shared<AppUpdateApi>(*client.dio));
        auto run = [&] { waitForTask(repository.fetchUpdateList(QStringLiteral("2.0.0"), QStringLiteral("aurora"))); };
        // The error column names the exception class, because QVERIFY_THROWS_EXCEPTION needs a
        // type at compile time, not a value.
        if (error == QLatin1String("InvalidResponse")) QVERIFY_THROWS_EXCEPTION(InvalidResponseException, run());
        else if (error == QLatin1String("JsonDecode")) QVERIFY_THROWS_EXCEPTION(JsonDecodeError, run());
        else QVERIFY_THROWS_EXCEPTION(HttpError, run());
    }

    // A JSON null decodes the same as a missing key, so a body that holds only nulls equals a
    // default-built dto.
    void nullKeysAreAbsent() {
        const AppUpdateDto dto = AppUpdateDto::fromJson(parseJson(QByteArray(R"({"storeUrl": null, "buildNumber": null})")));
        QCOMPARE(dto, AppUpdateDto{});
    }

    // ---- versions ----
    void versions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<qint64>("patch");
        QTest::newRow("plain") << "2.15.3" << true << 2ll << 15ll << 3ll;
        QTest::newRow("fourth piece ignored") << "1.2.3.4" << true << 1ll << 2ll << 3ll;
        QTest::newRow("pre-release") << "2.1.0-beta" << true << 2ll << 1ll << 0ll;
        QTest::newRow("pre-release after a fourth piece") << "2.1.0.7-rc.1" << true << 2ll << 1ll << 0ll;
        QTest::newRow("build suffix") << "2.1.0+42" << true << 2ll << 1ll << 0ll;
        QTest::newRow("bare dash") << "2.1.0-" << false << 0ll << 0ll << 0ll;
        QTest::newRow("suffix too early") << "2.1-beta.0" << false << 0ll << 0ll << 0ll;
        QTest::newRow("two pieces") << "2.1" << false << 0ll << 0ll << 0ll;
        QTest::newRow("letters") << "2.x.0" << false << 0ll << 0ll << 0ll;
        QTest::newRow("letters in the fourth") << "2.1.0.b" << false << 0ll << 0ll << 0ll;
        QTest::newRow("glued suffix") << "2.1.0beta" << false << 0ll << 0ll << 0ll;
        // Empty text gives no version at all. The decisions table uses it as a running version
        // that cannot be compared.
        QTest::newRow("empty (Aurora)") << "" << false << 0ll << 0ll << 0ll;
        QTest::newRow("blank piece") << "2..1" << false << 0ll << 0ll << 0ll;
        QTest::newRow("sign") << "2.-1.0" << false << 0ll << 0ll << 0ll;
        QTest::newRow("spaces") << " 2.1.0" << false << 0ll << 0ll << 0ll;
        // Eleven digits fail even though the value fits qint64, so the parser limits each piece
        // more tightly than the column type does.
        QTest::newRow("huge") << "99999999999.0.0" << false << 0ll << 0ll << 0ll;
    }
    void versions() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(qint64, patch);
        const auto v = AppVersion::parse(text);
        QCOMPARE(v.has_value(), valid);
        // The zero columns of invalid rows are never read; only the absence of a value is checked.
        if (valid) QCOMPARE(*v, (AppVersion{major, minor, patch}));
    }

    void versionsCompareByPart() {
        // Pieces compare as numbers, in order, not as text. "1.1000.0" beats "1.999.0" even though
        // as text '1' sorts before '9'.
        QVERIFY(*AppVersion::parse("1.100.0") < *AppVersion::parse("2.0.0"));
        QVERIFY(*AppVersion::parse("1.1000.0") > *AppVersion::parse("1.999.0"));
        QVERIFY(*AppVersion::parse("1.9.10") > *AppVersion::parse("1.9.9"));
        // Equal because the parser drops the suffix, so a pre-release never sorts below its
        // release.
        QCOMPARE(*AppVersion::parse("2.0.0-rc1"), *AppVersion::parse("2.0.0")); // the suffix does not count
    }

    // ---- decisions ----
    void decisions_data() {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("hard");
        QTest::addColumn<QString>("soft");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("hardShown");
        QTest::addColumn<bool>("softShown");
        // A hard dialog only when the running version is below hard and the store address is
        // https. A soft dialog only when the running version is below soft and no hard dialog is
        // due. Any version that cannot be parsed, on either side, gives neither. An http address
        // blocks the hard dialog but not the soft one.
        QTest::newRow("below hard") << "1.9.9" << "2.0.0" << "2.0.0" << kStore << true << false;
        QTest::newRow("equal to hard") << "2.0.0" << "2.0.0" << "2.0.0" << kStore << false << false;
        QTest::newRow("soft offered") << "2.0.0" << "1.5.0" << "2.1.0" << kStore << false << true;
        QTest::newRow("hard not below soft") << "2.0.0" << "2.1.0" << "2.1.0" << kStore << true << false;
        QTest::newRow("up to date") << "2.1.0" << "1.5.0" << "2.1.0" << kStore << false << false;
        QTest::newRow("1.100.0 below 2.0.0") << "1.100.0" << "2.0.0" << "2.0.0" << kStore << true << false;
        QTest::newRow("1.1000.0 above 1.999.0") << "1.1000.0" << "1.999.0" << "1.999.0" << kStore << false << false;
        QTest::newRow("running pre-release below hard") << "1.9.9-beta" << "2.0.0" << "2.0.0" << kStore << true << false;
        // "2.0.0-beta" parses to 2.0.0, which equals hard, so nothing is due.
        QTest::newRow("running pre-release of hard") << "2.0.0-beta" << "2.0.0" << "2.0.0" << kStore << false << false;
        // "2.1.0-rc" counts as 2.1.0, above the running 2.0.0, so the soft dialog is offered.
        QTest::newRow("server pre-release") << "2.0.0" << "1.5.0" << "2.1.0-rc" << kStore << false << true;
        QTest::newRow("running two pieces") << "2.1" << "3.0.0" << "3.1.0" << kStore << false << false;
        QTest::newRow("server two pieces") << "2.0.0" << "2.1" << "2.2" << kStore << false << false;
        QTest::newRow("running not a number") << "2.x.0" << "3.0.0" << "3.1.0" << kStore << false << false;
        QTest::newRow("Aurora: empty version") << "" << "3.0.0" << "3.1.0" << kStore << false << false;
        QTest::newRow("no hard version") << "1.0.0" << "" << "2.0.0" << kStore << false << false;
        QTest::newRow("hard without a store address") << "1.0.0" << "2.0.0" << "2.0.0" << "" << false << false;
        QTest::newRow("hard with an http address") << "1.0.0" << "2.0.0" << "2.0.0" << "http://store.example/x" << false << false;
        QTest::newRow("soft with an http address") << "2.0.0" << "1.5.0" << "2.1.0" << "http://store.example/x" << false << true;
    }
    void decisions() {
        QFETCH(QString, running);
        QFETCH(QString, hard);
        QFETCH(QString, soft);
        QFETCH(QString, store);
        QFETCH(bool, hardShown);
        QFETCH(bool, softShown);
        FixedPlatform platform(AppPlatform::aurora);
        RecordingPresenter dialogs;
        // Aurora is used as the platform here, so every recorded request carries "aurora" as its
        // store type.
        AppUpdateService service(platform, package(running), dialogs);
        auto repository = std::make_shared<StubRepository>();
        AppUpdateDto dto;
        if (!hard.isEmpty()) dto.hardUpdate = hard;
        if (!soft.isEmpty()) dto.softUpdate = soft;
        if (!store.isEmpty()) dto.storeUrl = store;
        // The dialogs show this field, not the hard or soft version. That is why every expected
        // entry starts "3.0.0|" whatever the row's hard and soft columns say.
        dto.appVersion = QStringLiteral("3.0.0");
        repository->answer = dto;

        // The hard check runs first. Rows where it fires expect no soft dialog from the second
        // check.
        QCOMPARE(waitForTask(service.checkIsHardUpdate(repository)), hardShown);
        QCOMPARE(waitForTask(service.checkIsSoftUpdate(repository)), softShown);
        QCOMPARE(dialogs.hard, hardShown ? QStringList{"3.0.0|" + store} : QStringList{});
        QCOMPARE(dialogs.soft, softShown ? QStringList{"3.0.0|" + store} : QStringList{});
        // Both checks ask the server, also with a version that cannot be compared.
        const std::pair<QString, QString> asked{running, QStringLiteral("aurora")};
        QCOMPARE(repository->calls, (QList<std::pair<QString, QString>>{asked, asked}));
    }

    // A second hard check still reports true, but does not raise a second dialog. hardUpdateShown
    // records that one is already up.
    void compulsoryDialogOpensOncePerRun() {
        FixedPlatform platform(AppPlatform::android);
        RecordingPresenter dialogs;
        AppUpdateService service(platform, package(QStringLiteral("1.0.0")), dialogs);
        auto repository = std::make_shared<StubRepository>();
        repository->answer = AppUpdateDto{{}, QStringLiteral("2.0.0"), kStore, QStringLiteral("2.0.0")};
        QVERIFY(waitForTask(service.checkIsHardUpdate(repository)));
        QVERIFY(waitForTask(service.checkIsHardUpdate(repository))); // still due
        QCOMPARE(dialogs.hard.size(), 1);
        QVERIFY(service.hardUpdateShown());
        // The store type sent follows the platform kind; here that is android.
        QCOMPARE(repository->calls.first().second, QStringLiteral("android"));
    }

    void failuresGiveFalse_data() {
        QTest::addColumn<bool>("platformReady");
        QTest::newRow("request fails") << true;
        QTest::newRow("platform kind unknown") << false;
    }
    // Both kinds of failure give false from both checks, an empty store address and no dialog.
    void failuresGiveFalse() {
        QFETCH(bool, platformReady);
        FixedPlatform platform(platformReady ? std::optional<AppPlatform>(AppPlatform::ios) : std::nullopt);
        RecordingPresenter dialogs;
        AppUpdateService service(platform, package(QStringLiteral("1.0.0")), dialogs);
        auto repository = std::make_shared<StubRepository>(); // no answer: fails
        // The answer given here would force a hard update (1.0.0 below 2.0.0), so in this row the
        // false can only come from the platform throwing.
        if (!platformReady) repository->answer = AppUpdateDto{QStringLiteral("3.0.0"), QStringLiteral("2.0.0"), kStore, {}};
        QVERIFY(!waitForTask(service.checkIsHardUpdate(repository)));
        QVERIFY(!waitForTask(service.checkIsSoftUpdate(repository)));
        QCOMPARE(waitForTask(service.fetchStoreUrl(repository)), QString());
        QVERIFY(dialogs.hard.isEmpty() && dialogs.soft.isEmpty());
    }

    // fetchStoreUrl returns storeUrl, or an empty string when it is absent. The bundle's text
    // shows the platform's store type and the package's empty version.
    void storeAddress() {
        FixedPlatform platform(AppPlatform::aurora);
        RecordingPresenter dialogs;
        AppUpdateService service(platform, package(QString()), dialogs);
        auto repository = std::make_shared<StubRepository>();
        repository->answer = AppUpdateDto{{}, {}, kStore, {}};
        QCOMPARE(waitForTask(service.fetchStoreUrl(repository)), kStore);
        repository->answer = AppUpdateDto{};
        QCOMPARE(waitForTask(service.fetchStoreUrl(repository)), QString());
        QCOMPARE(service.fetchBundle().text(), QStringLiteral("AppUpdateSettingsBundle(storeType: aurora, appVersion: )"));
    }

    // The answer would demand a hard update (9.0.0 over 1.0.0), but it arrives 100 ms late. By
    // then the service is gone, so the task ends false and no dialog is shown.
    void serviceGoneWhileAsking() {
        TestBackend backend;
        backend.on("GET", "/api/v1/versions",
                   TestBackend::json(QByteArray("{\"hardUpdate\": \"9.0.0\", \"storeUrl\": \"https:\\/\\/s.example\\/x\"}"))
                       .after(100ms));
        Client client(backend, m_talker, QStringLiteral("1.0.0"));
        auto repository = std::make_shared<AppUpdateNetworkRepository>(std::make_shared<AppUpdateApi>(*client.dio));
        FixedPlatform platform(AppPlatform::aurora);
        RecordingPresenter dialogs;
        // Platform and dialogs are declared before the service and outlive it; only the service is
        // destroyed while the request is pending.
        auto service = std::make_unique<AppUpdateService>(platform, package(QStringLiteral("1.0.0")), dialogs);
        auto task = service->checkIsHardUpdate(repository);
        service.reset();
        QVERIFY(!waitForTask(std::move(task)));
        QVERIFY(dialogs.hard.isEmpty());
    }

    // Only the https scheme, in any letter case and with a host, counts as openable. Every other
    // scheme, a missing host and an empty string are refused.
    void storeOpensOnlyHttps_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << kStore << true;
        QTest::newRow("HTTPS upper case") << "HTTPS://store.example/x" << true;
        QTest::newRow("http") << "http://store.example/x" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("app scheme") << "marlevo://app/main" << false;
        QTest::newRow("https without host") << "https:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void storeOpensOnlyHttps() {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        // The opener records what it was asked to open and reports success, so any refusal comes
        // from AppUpdateDialogs itself.
        AppUpdateDialogs dialogs([&](const QUrl& u) {
            seen << u;
            return true;
        });
        auto* bars = OverlayService::instance().snackBars();
        // Counted against the rows already present, so snack bars from earlier rows do not disturb
        // the check.
        const int barsBefore = bars->rowCount();
        QCOMPARE(dialogs.openStore(url), opened);
        QCOMPARE(seen.size(), opened ? 1 : 0);
        // A refused address shows exactly one snack bar titled "link_not_opened"; an opened one
        // shows none.
        QCOMPARE(bars->rowCount(), barsBefore + (opened ? 0 : 1));
        if (!opened) QCOMPARE(bars->at(barsBefore)->property("title").toString(), translate(QStringLiteral("link_not_opened")));
        // The free check and openStore must agree on every row.
        QCOMPARE(isOpenableStoreUrl(url), opened);
    }
};

// No GUI application is needed: the dialogs here are driven only through the presenter and
// AppUpdateDialogs, never shown.
QTEST_GUILESS_MAIN(TestAppUpdate)
#include "tst_app_update.moc"

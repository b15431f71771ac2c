// The two app clients against the loopback server: base URL by flavour, time-outs, the app-info
// headers, the user's token, the one-per-class interceptor rule and the debug-tools logger.

#include "foundation/data/network/app_info_interceptor.h"
#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/data/network/talker_http_logger.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace std::chrono_literals;
using test_support::waitForTask;

namespace {
// Exercises DioContainer and DmsDioContainer by building them from an AppConfig and a PackageInfo,
// then either reading their client's options and interceptor chain or sending one request to a
// loopback TestBackend and inspecting what it recorded. Each test makes its own pair of servers,
// and settingsFor points the main API roots at one and the cabinet root at the other, so the
// server that recorded a request shows which client sent it. The debug-tools switch is read when a
// DioContainer is built, so initTestCase turns it off and only the logger test turns it on, around
// construction alone. kPackage supplies the version, build number and package name that the
// app-info headers must carry.
const PackageInfo kPackage{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), QStringLiteral("2.4.1"),
                           QStringLiteral("241")};

// Both dev and prod roots go to the same server, so whichever flavour AppConfig picks, the main
// client reaches lk; the DMS root goes to the second server.
AppSettings settingsFor(const TestBackend& lk, const TestBackend& dms) {
    AppSettings s = AppSettings::fromBuild();
    s.devApiRoot = lk.url().toString();
    s.prodApiRoot = lk.url().toString();
    s.dmsApiRoot = dms.url().toString();
    return s;
}

// Only the request the backend records is checked, so an HttpError from its answer is swallowed;
// withAccessToken marks the request as one that may carry the user's token.
void send(HttpClient& client, const QString& path, bool withToken) {
    HttpRequest r = HttpRequest::get(path);
    if (withToken) r.withAccessToken();
    try {
        waitForTask(client.send(r));
    } catch (const HttpError&) {
        // the answer does not matter here
    }
}

// Returns the chain in order as labels, with an AuthInterceptor's token appended, e.g.
// "Auth:second". The AuthInterceptor check comes first, so a SpecialAuthInterceptor, derived from
// it, is also listed as "Auth:" plus its own token.
QStringList interceptorClasses(const HttpClient& client) {
    QStringList out;
    for (const auto& i : client.interceptors()) {
        if (dynamic_cast<const AuthInterceptor*>(i.get())) out << QStringLiteral("Auth:") + static_cast<const AuthInterceptor&>(*i).token();
        else if (dynamic_cast<const AppInfoInterceptor*>(i.get())) out << QStringLiteral("AppInfo");
        else if (dynamic_cast<const TalkerHttpLogger*>(i.get())) out << QStringLiteral("Logger");
        else out << QStringLiteral("Other");
    }
    return out;
}

// A class of its own: deleting AuthInterceptor must not touch it.
struct SpecialAuthInterceptor : AuthInterceptor {
    using AuthInterceptor::AuthInterceptor;
};
} // namespace

// Each slot builds fresh containers and servers; m_talker is shared by every main container and
// never echoes to stderr.
class TestDioContainer : public QObject {
    Q_OBJECT
    TalkerService m_talker;

private slots:
    // Debug tools off here keeps the default main chain to AppInfo alone, which the chain
    // comparisons below rely on.
    void initTestCase() {
        m_talker.setEchoToStderr(false);
        debug_tools::setEnabled(false);
    }

    // The main client follows the flavour, prod giving prodApiRoot and dev giving devApiRoot,
    // while the DMS client uses dmsApiRoot in both flavours.
    void baseUrlFollowsTheFlavour() {
        AppSettings s = AppSettings::fromBuild();
        s.prodApiRoot = QStringLiteral("https://lk.example");
        s.devApiRoot = QStringLiteral("https://lk-test.example");
        s.dmsApiRoot = QStringLiteral("https://dms.example");
        DioContainer prod(*AppConfig::prod(s), m_talker, kPackage);
        DioContainer dev(*AppConfig::dev(s), m_talker, kPackage);
        DmsDioContainer dmsProd(*AppConfig::prod(s), kPackage);
        DmsDioContainer dmsDev(*AppConfig::dev(s), kPackage);
        QCOMPARE(prod.client().options().baseUrl, QStringLiteral("https://lk.example"));
        QCOMPARE(dev.client().options().baseUrl, QStringLiteral("https://lk-test.example"));
        QCOMPARE(dmsProd.client().options().baseUrl, QStringLiteral("https://dms.example"));
        QCOMPARE(dmsDev.client().options().baseUrl, QStringLiteral("https://dms.example"));
    }

    // Options hold milliseconds: the main client connects within 15 s and waits 30 s for an
    // answer, the DMS client connects within 15 s but waits only 7 s.
    void timeOutsAreSeconds() {
        AppSettings s = AppSettings::fromBuild();
        DioContainer main(*AppConfig::prod(s), m_talker, kPackage);
        DmsDioContainer dms(*AppConfig::prod(s), kPackage);
        QCOMPARE(main.client().options().connectTimeout, std::chrono::milliseconds(15s));
        QCOMPARE(main.client().options().receiveTimeout, std::chrono::milliseconds(30s));
        QCOMPARE(dms.client().options().connectTimeout, std::chrono::milliseconds(15s));
        QCOMPARE(dms.client().options().receiveTimeout, std::chrono::milliseconds(7s));
    }

    // Rows cover both clients, with and without a requested token, and the main client with an
    // installed AuthInterceptor, to show the three app-info headers depend on none of these.
    void appInfoHeadersOnEveryRequest_data() {
        QTest::addColumn<bool>("dms");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<bool>("session");
        QTest::newRow("main, plain") << false << false << false;
        QTest::newRow("main, protected, with session") << false << true << true;
        QTest::newRow("main, plain, with session") << false << false << true;
        QTest::newRow("cabinet, plain") << true << false << false;
        QTest::newRow("cabinet, protected") << true << true << false;
    }
    void appInfoHeadersOnEveryRequest() {
        QFETCH(bool, dms);
        QFETCH(bool, withToken);
        QFETCH(bool, session);
        TestBackend lk;
        TestBackend cabinet;
        const auto config = AppConfig::dev(settingsFor(lk, cabinet));
        DioContainer main(*config, m_talker, kPackage);
        DmsDioContainer dmsClient(*config, kPackage);
        // The session only adds an AuthInterceptor to the main client; the DMS rows never have
        // one.
        if (session) main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("tok")));
        send(dms ? dmsClient.client() : main.client(), QStringLiteral("/api/v1/ping"), withToken);

        TestBackend& target = dms ? cabinet : lk;
        // The other server must have seen nothing, which proves the request went to the client's
        // own base URL.
        QCOMPARE((dms ? lk : cabinet).count(), 0);
        QCOMPARE(target.count(), 1);
        const auto& r = target.last();
        QCOMPARE(r.path, QStringLiteral("/api/v1/ping"));
        // Names exactly as written: the server reads them case-sensitively.
        QStringList names;
        // Names are collected exactly as sent, so a header sent as "appversion" would fail the
        // checks below.
        for (const auto& [name, value] : r.headers) names << QString::fromLatin1(name);
        QVERIFY2(names.contains(QStringLiteral("appVersion")), qPrintable(names.join(',')));
        QVERIFY(names.contains(QStringLiteral("buildNumber")));
        QVERIFY(names.contains(QStringLiteral("packageName")));
        QCOMPARE(r.header("appVersion").value_or(""), QByteArray("2.4.1"));
        QCOMPARE(r.header("buildNumber").value_or(""), QByteArray("241"));
        QCOMPARE(r.header("packageName").value_or(""), QByteArray("ru.marlevo.app"));
    }

    // A PackageInfo with empty version and build number still yields both headers, present with an
    // empty value rather than left out: the optional holds an empty QByteArray, not nullopt.
    void emptyVersionIsSentEmpty() {
        TestBackend lk;
        TestBackend cabinet;
        const auto config = AppConfig::dev(settingsFor(lk, cabinet));
        DioContainer main(*config, m_talker, PackageInfo{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), {}, {}});
        send(main.client(), QStringLiteral("/x"), false);
        QCOMPARE(lk.last().header("appVersion"), std::optional<QByteArray>(QByteArray()));
        QCOMPARE(lk.last().header("buildNumber"), std::optional<QByteArray>(QByteArray()));
    }

    // The header is added only when both hold, an AuthInterceptor installed and the request asking
    // for the token; either one alone sends no Authorization.
    void authorizationOnlyWithOptionAndInterceptor_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QByteArray>("expected"); // empty: no header
        QTest::newRow("interceptor and option") << true << true << QByteArray("Bearer user-token");
        QTest::newRow("interceptor without option") << true << false << QByteArray();
        QTest::newRow("option without interceptor") << false << true << QByteArray();
        QTest::newRow("neither") << false << false << QByteArray();
    }
    void authorizationOnlyWithOptionAndInterceptor() {
        QFETCH(bool, installed);
        QFETCH(bool, withToken);
        QFETCH(QByteArray, expected);
        TestBackend lk;
        TestBackend cabinet;
        DioContainer main(*AppConfig::dev(settingsFor(lk, cabinet)), m_talker, kPackage);
        if (installed) main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("user-token")));
        send(main.client(), QStringLiteral("/api/v1/ais/subjInfo"), withToken);
        const auto header = lk.last().header("Authorization");
        // An empty expected value means the header must be absent.
        QCOMPARE(header.has_value(), !expected.isEmpty());
        if (header) QCOMPARE(*header, expected);
    }

    // Having the accessToken key in extra, even set to false, is enough for the interceptor to add
    // the token, and a stale lower-case "authorization" header set by the caller is replaced, not
    // kept beside it.
    void onlyTheKeyOfTheOptionCounts() {
        TestBackend lk;
        TestBackend cabinet;
        DioContainer main(*AppConfig::dev(settingsFor(lk, cabinet)), m_talker, kPackage);
        main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("t")));
        HttpRequest r = HttpRequest::get(QStringLiteral("/x"));
        r.extra.insert(QStringLiteral("accessToken"), false);
        r.headers.set(QStringLiteral("authorization"), QStringLiteral("stale"));
        try { waitForTask(main.client().send(r)); } catch (const HttpError&) {}
        QCOMPARE(lk.last().header("Authorization").value_or(""), QByteArray("Bearer t"));
        int count = 0;
        // Counting case-insensitively would catch the stale header had it survived next to the new
        // one.
        for (const auto& [name, value] : lk.last().headers) count += name.compare("Authorization", Qt::CaseInsensitive) == 0;
        QCOMPARE(count, 1);
    }

    // A second AuthInterceptor replaces the first instead of joining it, so the chain stays at the
    // built-in AppInfo plus one Auth with the newer token, and requests carry "Bearer second".
    void addInterceptorKeepsOnePerClass() {
        TestBackend lk;
        TestBackend cabinet;
        DioContainer main(*AppConfig::dev(settingsFor(lk, cabinet)), m_talker, kPackage);
        main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("first")));
        main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("second")));
        QCOMPARE(interceptorClasses(main.client()), (QStringList{"AppInfo", "Auth:second"}));
        send(main.client(), QStringLiteral("/x"), true);
        QCOMPARE(lk.last().header("Authorization").value_or(""), QByteArray("Bearer second"));
    }

    void addingTheSameObjectAgainMovesItToTheEnd() {
        TestBackend lk;
        TestBackend cabinet;
        DioContainer main(*AppConfig::dev(settingsFor(lk, cabinet)), m_talker, kPackage);
        auto auth = std::make_shared<AuthInterceptor>(QStringLiteral("a"));
        // Chain is now AppInfo, Auth:a; the AppInfo added next is the same class as the built-in
        // one.
        main.addInterceptor(auth);
        main.addInterceptor(std::make_shared<AppInfoInterceptor>(kPackage)); // replaces the first one, goes last
        QCOMPARE(interceptorClasses(main.client()), (QStringList{"Auth:a", "AppInfo"}));
        // Re-adding the very same auth object removes it and appends it again, so the order flips
        // back to AppInfo, Auth:a.
        main.addInterceptor(auth);
        QCOMPARE(interceptorClasses(main.client()), (QStringList{"AppInfo", "Auth:a"}));
    }

    void deleteInterceptorRemovesExactlyThatClass() {
        TestBackend lk;
        TestBackend cabinet;
        DioContainer main(*AppConfig::dev(settingsFor(lk, cabinet)), m_talker, kPackage);
        main.deleteInterceptor<AuthInterceptor>(); // none installed: nothing changes
        QCOMPARE(interceptorClasses(main.client()), (QStringList{"AppInfo"}));

        main.addInterceptor(std::make_shared<SpecialAuthInterceptor>(QStringLiteral("special")));
        main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("plain")));
        // AppInfo plus both auth classes: the plain AuthInterceptor did not replace
        // SpecialAuthInterceptor because the one-per-class rule compares exact classes.
        QCOMPARE(main.client().interceptors().size(), std::size_t(3));
        main.deleteInterceptor<AuthInterceptor>();
        // Only the plain class goes; the derived one remains and is still labelled Auth by
        // interceptorClasses.
        QCOMPARE(interceptorClasses(main.client()), (QStringList{"AppInfo", "Auth:special"}));

        main.deleteInterceptor<SpecialAuthInterceptor>();
        // With no auth class left, asking for the token sends no Authorization header.
        send(main.client(), QStringLiteral("/x"), true);
        QVERIFY(!lk.last().hasHeader("Authorization"));
    }

    // Chains expected after Auth is added: with the tools on, the logger sits between AppInfo and
    // Auth because it was installed at construction.
    void loggerOnlyWhileTheDebugToolsAreOn_data() {
        QTest::addColumn<bool>("debugTools");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("off") << false << QStringList{"AppInfo", "Auth:t"};
        QTest::newRow("on") << true << QStringList{"AppInfo", "Logger", "Auth:t"};
    }
    void loggerOnlyWhileTheDebugToolsAreOn() {
        QFETCH(bool, debugTools);
        QFETCH(QStringList, chain);
        TestBackend lk;
        TestBackend cabinet;
        // The switch is read only while the containers are built: turning it off again before the
        // checks does not remove the logger.
        debug_tools::setEnabled(debugTools);
        DioContainer main(*AppConfig::dev(settingsFor(lk, cabinet)), m_talker, kPackage);
        DmsDioContainer dms(*AppConfig::dev(settingsFor(lk, cabinet)), kPackage);
        debug_tools::setEnabled(false);
        main.addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("t")));
        QCOMPARE(interceptorClasses(main.client()), chain);
        // The DMS client never gets a logger, whatever the switch was at construction.
        QCOMPARE(interceptorClasses(dms.client()), QStringList{"AppInfo"});
    }
};

QTEST_GUILESS_MAIN(TestDioContainer)
#include "tst_dio_container.moc"

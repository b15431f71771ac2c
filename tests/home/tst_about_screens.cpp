// The About and SOS pages offscreen through the route table: the version line with the flavour,
// the licence and site rows (Android and iOS only), the More tab's way in; the SOS tiles per
// platform, the offices, the accident-help page, the emergency number handed to the dialler and
// the close button. Fails on any QML warning.

#include "build_settings.h"

#include "libs/base/package_info.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/account_page_tools.h"
#include "features/more/presentation/more_pages.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/recording_launcher.h"

#include <QtTest>

namespace {
// Looks a key up through the app's localization, so the expected version line follows the active
// language rather than a fixed string.
QString tr(const char* key) { return translate(QString::fromLatin1(key)); }
} // namespace

// Each test opens its own router window: init empties the locator and registers the package info
// and the production config behind the version line, and cleanup closes the window before emptying
// the locator again.
class TestAboutScreens : public QObject {
    Q_OBJECT
    std::shared_ptr<RecordingLauncher> m_launcher;
    screen_helpers::RouterWindow m_app;

    // Pushes the route's screen straight onto the router, without the More tab's row, and checks
    // that `screen` is the top page.
    void openPlain(const char* route, const QString& screen) {
        QVERIFY(m_app.open());
        const ScreenBinding page = m_app.screens->binding(QString::fromLatin1(route));
        (void)m_app.router->pushScreen(page.component, page.build);
        QVERIFY(m_app.onTop(screen));
    }
    // Missing and hidden items both count as not shown, so a row the platform leaves out compares
    // equal to false.
    bool shown(const char* name) {
        QQuickItem* i = m_app.item(QString::fromLatin1(name));
        return i && i->isVisible();
    }

private slots:
    void initTestCase() { screen_test::setUp(); }
    void init() {
        screen_test::failOnWarnings();
        locator().reset();
        // The version "1.2.3" here and the production config below make the expected line
        // "version: 1.2.3 prod".
        locator().registerSingleton<PackageInfo>(std::make_shared<PackageInfo>(PackageInfo{"Marlevo", "ru.marlevo.app", "1.2.3", "45"}));
        locator().registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(AppConfig::prod()));
        // A fresh launcher each test, so `launched` starts empty and holds only the links pressed
        // in that test.
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
    }
    void cleanup() {
        m_app.close();
        locator().reset();
    }

    void aboutShowsVersionAndLinks_data() {
        // The platform is stored as an int and cast back to PlatformKind in the test.
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("links");
        QTest::newRow("android") << int(PlatformKind::android) << true;
        QTest::newRow("ios") << int(PlatformKind::ios) << true;
        QTest::newRow("other: header only") << int(PlatformKind::other) << false;
    }
    void aboutShowsVersionAndLinks() {
        QFETCH(int, platform);
        QFETCH(bool, links);
        // The platform override lives until the end of the test body, so the page is built for
        // this row's platform.
        AppPlatformProfile::Override kind(static_cast<PlatformKind>(platform));
        QVERIFY(m_app.open());
        // The More tab's row opens it as a plain page.
        QObject owner;
        moreTools(&owner)->openAbout(m_app.router.get());
        QVERIFY(m_app.onTop(QStringLiteral("AboutScreen")));
        QCOMPARE(m_app.item(QStringLiteral("versionText"))->property("text").toString(), tr("version") + QStringLiteral(": 1.2.3 prod"));
        QCOMPARE(shown("aboutList"), links);
        // Only the data tag's part before the colon names the screenshot, e.g. "other: header
        // only" gives "about_other".
        m_app.screenshot(QStringLiteral("about_") + QString::fromLatin1(QTest::currentDataTag()).split(':').first());
        if (!links) return;
        // The header is no link.
        m_app.press(QStringLiteral("aboutHeader"));
        // Gives the header press time to launch something before checking that nothing was
        // launched.
        QTest::qWait(100);
        QVERIFY(m_launcher->launched.isEmpty());
        m_app.press(QStringLiteral("licenseTile"));
        m_app.press(QStringLiteral("siteTile"));
        // The licence link comes before the site link because they are pressed in that order.
        QTRY_COMPARE(m_launcher->launched, (QStringList{QString::fromUtf8(build_settings::licenseUrl),
                                                        QString::fromUtf8(build_settings::siteUrl)}));
    }

    void sosTilesPerPlatform_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("mobileTiles");
        QTest::newRow("android") << int(PlatformKind::android) << true;
        QTest::newRow("other: text and offices only") << int(PlatformKind::other) << false;
    }
    void sosTilesPerPlatform() {
        QFETCH(int, platform);
        QFETCH(bool, mobileTiles);
        AppPlatformProfile::Override kind(static_cast<PlatformKind>(platform));
        openPlain("SosRoute", QStringLiteral("SosScreen"));
        QVERIFY(shown("sosMainText"));
        QVERIFY(shown("sosOfficesTile"));
        // Android shows the help and emergency tiles; "other" shows only the text and the offices.
        QCOMPARE(shown("sosHelpTile"), mobileTiles);
        QCOMPARE(shown("sosEmergencyTile"), mobileTiles);
        m_app.screenshot(QStringLiteral("sos_") + QString::fromLatin1(QTest::currentDataTag()).split(':').first());
        if (!mobileTiles) return;
        m_app.press(QStringLiteral("sosHelpTile"));
        m_app.press(QStringLiteral("sosEmergencyTile"));
        // The dialler gets the number; nothing is called by itself.
        QTRY_COMPARE(m_launcher->launched, (QStringList{QString::fromUtf8(build_settings::accidentHelpUrl), QStringLiteral("tel:112")}));
    }

    void sosLeadsToOfficesAndCloses() {
        openPlain("SosRoute", QStringLiteral("SosScreen"));
        // The depth with SOS on top, so closing it must leave one page fewer.
        const int depth = m_app.router->depth();
        m_app.press(QStringLiteral("sosOfficesTile"));
        QTRY_COMPARE(m_app.router->topPage()->routeName(), QStringLiteral("OfficesRoute"));
        // Leaves the offices page, which should bring SOS back on top before its close button is
        // pressed.
        m_app.router->pop();
        QVERIFY(m_app.onTop(QStringLiteral("SosScreen")));
        m_app.press(QStringLiteral("sosCloseButton"));
        QTRY_COMPARE(m_app.router->depth(), depth - 1);
    }
};

QTEST_MAIN(TestAboutScreens)
#include "tst_about_screens.moc"

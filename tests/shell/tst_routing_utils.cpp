/*
 * Tests how RoutingUtils handles links. openUrl sends a string to the platform launcher (tel,
 * mailto, https), to a feature's sheet hook for product links that carry a context, or to the root
 * router for app-scheme paths, and otherwise throws. openDocument percent-encodes document
 * addresses before launching them, and openUrlReported turns a failure into an error snack bar.
 * Each test starts with a fresh RecordingLauncher and recording hooks installed by init, so
 * outcomes are read back from m_launcher's lists and m_sheets. Snack bars run on a virtual clock
 * owned by the test object.
 */
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "features/dms/dms_routes.h"
#include "features/map/map_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "tests/support/deferred_work.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/stand_in_screen.h"

#include <QtTest>

namespace {
// The top page of a router: its route, or the address of a page outside the route table.
QString topOf(const StackRouter& router) {
    // A null top page (an empty router) gives an empty string. Otherwise the route name wins, and
    // the component's string is used only for pages without one.
    const RoutePage* page = router.topPage();
    if (!page) return QString();
    if (!page->routeName().isEmpty()) return page->routeName();
    return page->component().toString();
}
} // namespace

class TestRoutingUtils : public QObject {
    Q_OBJECT

    std::shared_ptr<RecordingLauncher> m_launcher;
    // Each hook call is recorded in call order, as "osago" or "welcome:<product type as
    // int>:<process>", where process is written as 1 or 0, as the expected rows show.
    QStringList m_sheets;
    // The snack bars of failed launches run on it.
    VirtualClock m_overlayClock;

private slots:
    // Runs before every test and every data row, so each row sees an empty launcher record and
    // both hooks installed again, including after a row of productLinkStaysInTheApp has cleared
    // them.
    void init() {
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
        m_sheets.clear();
        // The hooks capture this and append to m_sheets instead of opening real sheets, so a test
        // can check which sheet would have opened and with what arguments.
        RoutingUtils::setShowOSAGOBuyModal([this](const LinkContext&) { m_sheets << QStringLiteral("osago"); });
        RoutingUtils::setShowProductWelcomeModal([this](const LinkContext&, bool process, ProductType type) {
            m_sheets << QStringLiteral("welcome:%1:%2").arg(int(type)).arg(process);
        });
    }
    // The clock is handed to the OverlayService singleton once for the whole class.
    // cleanupTestCase takes it back so the singleton keeps no pointer to a member that is
    // destroyed with this object.
    void initTestCase() { OverlayService::instance().setClock(&m_overlayClock); }
    void cleanupTestCase() { OverlayService::instance().setClock(nullptr); }
    // Routers made in a test are gone by now: the navigations they ended resume here, and every
    // snack bar slides out and goes.
    void cleanup() {
        m_overlayClock.advance(std::chrono::minutes(1));
        test_support::finishDeferredWork();
    }

    // launched lists what the launcher recorded, sheets lists the hook calls, and error is the
    // exception text, where an empty string means nothing was thrown.
    void dispatch_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withContext");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("error");
        const QStringList none;
        // Spaces are dropped while brackets and dashes are kept: "8 (000)123-45-67" becomes
        // "tel:8(000)123-45-67".
        QTest::newRow("phone") << "8 (000)123-45-67" << false << true << QStringList{"tel:8(000)123-45-67"} << none << "";
        QTest::newRow("e-mail") << "info@example.ru" << false << true << QStringList{"mailto:info@example.ru"} << none << "";
        // A string that does not parse fails with "Invalid url" before the launcher is asked, so
        // launched stays empty even though canOpen is true.
        QTest::newRow("unparsable") << "https://exa mple.ru/%zz" << false << true << none << none
                                    << "Invalid url https://exa mple.ru/%zz";
        // With a context, openProductType=vadEdode goes to the OSAGO hook instead of the welcome
        // hook, and nothing is launched.
        QTest::newRow("osago with context") << "https://example.ru/buy?openProductType=vadEdode" << true << true << none
                                            << QStringList{"osago"} << "";
        QTest::newRow("product with context") << "https://example.ru/p?openProductType=agrTravelb2c&applicationProcess=true"
                                              << true << true << none
                                              << QStringList{QStringLiteral("welcome:%1:1").arg(int(ProductType::agrTravelb2c))} << "";
        // Only the exact text "true" counts as a process, so "TRUE" is recorded as 0. The product
        // "none" still reaches the welcome hook.
        QTest::newRow("none product, TRUE is false") << "https://example.ru/p?openProductType=none&applicationProcess=TRUE"
                                                     << true << true << none
                                                     << QStringList{QStringLiteral("welcome:%1:0").arg(int(ProductType::none))} << "";
        // Without a context the same product link is not intercepted and is launched as an
        // ordinary https address.
        QTest::newRow("product without context") << "https://example.ru/buy?openProductType=vadEdode" << false << true
                                                 << QStringList{"https://example.ru/buy?openProductType=vadEdode"} << none << "";
        // An openProductType value that names no product falls back to launching the link, even
        // with a context.
        QTest::newRow("unknown product") << "https://example.ru/buy?openProductType=car" << true << true
                                         << QStringList{"https://example.ru/buy?openProductType=car"} << none << "";
        QTest::newRow("https page") << "https://example.ru/about" << false << true << QStringList{"https://example.ru/about"}
                                    << none << "";
        QTest::newRow("tel link") << "tel:+74950000000;ext=1" << false << true << QStringList{"tel:+74950000000;ext=1"} << none << "";
        // http and file links are refused with "Could not launch" although the launcher would
        // accept them. A launcher that refuses (canOpen false) gives the same text.
        QTest::newRow("refused scheme http") << "http://example.ru/" << false << true << none << none
                                             << "Could not launch http://example.ru/";
        QTest::newRow("refused scheme file") << "file:///etc/passwd" << false << true << none << none
                                             << "Could not launch file:///etc/passwd";
        QTest::newRow("launcher refuses") << "https://example.ru/x" << false << false << none << none
                                          << "Could not launch https://example.ru/x";
        // These app-scheme rows all expect "Invalid url" with nothing launched and no sheet shown,
        // whether or not a context is given.
        QTest::newRow("app scheme not allowed") << "marlevo://app/osago-owner-route" << false << true << none << none
                                                << "Invalid url marlevo://app/osago-owner-route";
        // No path at all names no page (unlike "marlevo://app/", the root).
        QTest::newRow("app scheme, empty path") << "marlevo://app" << false << true << none << none
                                                << "Invalid url marlevo://app";
        QTest::newRow("app scheme, empty path, with context") << "marlevo://app" << true << true << none << none
                                                              << "Invalid url marlevo://app";
        QTest::newRow("app scheme, query only") << "marlevo://app?tab=1" << false << true << none << none
                                                << "Invalid url marlevo://app?tab=1";
    }
    void dispatch() {
        QFETCH(QString, url);
        QFETCH(bool, withContext);
        QFETCH(bool, canOpen);
        QFETCH(QStringList, launched);
        QFETCH(QStringList, sheets);
        QFETCH(QString, error);
        // The launcher's answer must be set before the call, because openUrl asks it while
        // handling the link.
        m_launcher->canOpen = canOpen;
        std::optional<LinkContext> ctx;
        // A context built with defaults carries no router.
        if (withContext) ctx = LinkContext{};
        QString raised;
        try {
            // Failures come out of waitForTask as exceptions, so the catch below turns them into
            // the text compared with error.
            waitForTask(RoutingUtils::openUrl(url, ctx));
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what());
        }
        QCOMPARE(raised, error);
        QCOMPARE(m_launcher->launched, launched);
        QCOMPARE(m_sheets, sheets);
    }

    // The launcher asked about a link answers later; replaced meanwhile (the test's next one, a
    // platform change), it stays alive until the link it was asked about is done.
    void launcherReplacedWhileAskedStaysUntilTheLinkIsDone() {
        // Only this local pointer and RoutingUtils hold the first launcher. After reset and
        // replacement, any remaining owner must belong to the link that is still being opened.
        auto asked = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(asked);
        // The question reaches the launcher before the task is awaited, as the next check shows.
        auto opening = RoutingUtils::openUrl(QStringLiteral("https://example.ru/about"));
        QCOMPARE(asked->asked, QStringList{"https://example.ru/about"});
        const std::weak_ptr<RecordingLauncher> first = asked;
        asked.reset();
        RoutingUtils::setLauncher(m_launcher);
        waitForTask(std::move(opening));
        // The first launcher expires only once the link it was asked about has finished, and the
        // replacement is never asked about that link.
        QVERIFY(first.expired());
        QVERIFY(m_launcher->asked.isEmpty());
        QVERIFY(m_launcher->launched.isEmpty());
    }

    // Only the last path segment names the route: "//l_k_dms_screen" opens LKDmsRoute at depth 2,
    // and "a/offices-route" opens OfficesRoute.
    void appSchemeNavigatesByLastSegment() {
        ScreenRegistry screens;
        registerAppScreens(screens);
        // Navigation only: the cabinet's own page needs the app's cabinet holders.
        screens.registerScreen(LKDmsRoute::name, test_support::standInScreen());
        AppAutoRouter router(&screens);
        router.start();
        RoutingUtils::setRootRouter(&router);
        waitForTask(RoutingUtils::openUrl(QStringLiteral("marlevo://app//l_k_dms_screen")));
        QCOMPARE(router.depth(), 2);
        QCOMPARE(router.topPage()->routeName(), QStringLiteral("LKDmsRoute"));
        waitForTask(RoutingUtils::openUrl(QStringLiteral("marlevo://app/a/offices-route")));
        QCOMPARE(router.topPage()->routeName(), QStringLiteral("OfficesRoute"));
        // "/" means the root page: back to it, never a second one.
        waitForTask(RoutingUtils::openUrl(QStringLiteral("marlevo://app/")));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.topPage()->routeName(), QStringLiteral("RootRoute"));
        // Without any path nothing moves.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, waitForTask(RoutingUtils::openUrl(QStringLiteral("marlevo://app"))));
        QCOMPARE(router.depth(), 1);
        QVERIFY(m_launcher->launched.isEmpty());
        // The router is a local that is about to be destroyed, so RoutingUtils must not keep
        // pointing at it.
        RoutingUtils::setRootRouter(nullptr);
    }

    // A product link with a context stays in the app: the welcome sheet when its feature installed
    // one, else it fails like any link the app cannot open, and no page opens. OSAGO without its
    // hook, and any link without a context, go on as before.
    void productLinkStaysInTheApp_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("welcomeHook");
        QTest::addColumn<bool>("osagoHook");
        QTest::addColumn<int>("context"); // 0 none, 1 without router, 2 with the page's router
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<bool>("fails");
        const QString travel = QStringLiteral("https://example.ru/p?openProductType=agrTravelb2c&applicationProcess=true");
        const QString osago = QStringLiteral("https://example.ru/buy?openProductType=vadEdode");
        const QStringList none;
        QTest::newRow("hook installed") << travel << true << true << 2
                                        << QStringList{QStringLiteral("welcome:%1:1").arg(int(ProductType::agrTravelb2c))}
                                        << none << false;
        // With a router in the context but no welcome hook, the link fails with "Could not launch
        // <url>" rather than being launched.
        QTest::newRow("no hook, page's router") << travel << false << true << 2 << none << none << true;
        QTest::newRow("no hook, none product") << "https://example.ru/?openProductType=none" << false << true << 2 << none
                                               << none << true;
        // An app-scheme link that carries openProductType is treated as a product link too: it
        // fails and opens no route.
        QTest::newRow("no hook, app-scheme link") << "marlevo://app/offices-route?openProductType=agrSberIpotek" << false
                                                  << true << 2 << none << none << true;
        QTest::newRow("no hook, context without router") << travel << false << true << 1 << none << none << true;
        // Without a context the travel link bypasses the hooks and is launched unchanged.
        QTest::newRow("no hook, no context") << travel << false << true << 0 << none << QStringList{travel} << false;
        QTest::newRow("osago without its hook") << osago << false << false << 2 << none << QStringList{osago} << false;
    }
    void productLinkStaysInTheApp() {
        QFETCH(QString, url);
        QFETCH(bool, welcomeHook);
        QFETCH(bool, osagoHook);
        QFETCH(int, context);
        QFETCH(QStringList, sheets);
        QFETCH(QStringList, launched);
        QFETCH(bool, fails);
        // An empty function removes the hook. init installs it again before the next row.
        if (!welcomeHook) RoutingUtils::setShowProductWelcomeModal({});
        if (!osagoHook) RoutingUtils::setShowOSAGOBuyModal({});
        ScreenRegistry screens;
        registerAppScreens(screens);
        AppAutoRouter root(&screens);
        root.start();
        RoutingUtils::setRootRouter(&root);
        // The page the link is tapped on, on a router of its own.
        QList<RouteEntry> routes = {RouteEntry{.name = OfficesRoute::name}};
        // Gives the single entry its path before the router is built from the list.
        assignRoutePaths(routes, true);
        StackRouter pageRouter(routes);
        pageRouter.setScreens(&screens);
        (void)pageRouter.push(OfficesRoute()); // completes only when the page leaves
        std::optional<LinkContext> ctx;
        if (context >= 1) ctx = LinkContext{};
        if (context == 2) ctx->router = &pageRouter;

        QString raised;
        try {
            waitForTask(RoutingUtils::openUrl(url, ctx));
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what());
        }
        // The expected error is built from the url of the row, so every failing row shows the
        // original text.
        QCOMPARE(raised, fails ? QStringLiteral("Could not launch ") + url : QString());
        QCOMPARE(m_sheets, sheets);
        // Both routers keep only their first page: no product link, whatever the result, pushes a
        // page.
        QCOMPARE(topOf(pageRouter), QStringLiteral("OfficesRoute"));
        QCOMPARE(topOf(root), QStringLiteral("RootRoute"));
        QCOMPARE(pageRouter.depth(), 1);
        QCOMPARE(root.depth(), 1);
        QCOMPARE(m_launcher->launched, launched);
        RoutingUtils::setRootRouter(nullptr);
    }

    // Document addresses are read leniently and handed over encoded; the error names the text given.
    void openDocument_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QByteArray>("launched");
        QTest::addColumn<QString>("error");
        QTest::newRow("plain") << "https://example.ru/doc.pdf" << true << QByteArray("https://example.ru/doc.pdf") << "";
        // A space becomes %20 in the address that is handed over.
        QTest::newRow("space") << "https://example.ru/doc 1.pdf" << true << QByteArray("https://example.ru/doc%201.pdf") << "";
        QTest::newRow("cyrillic and space")
            << QStringLiteral("https://example.ru/Правила страхования.pdf") << true
            << QByteArray("https://example.ru/%D0%9F%D1%80%D0%B0%D0%B2%D0%B8%D0%BB%D0%B0%20"
                          "%D1%81%D1%82%D1%80%D0%B0%D1%85%D0%BE%D0%B2%D0%B0%D0%BD%D0%B8%D1%8F.pdf")
            << "";
        // Escapes that are already present are kept as they are, not escaped again (%20 does not
        // become %2520).
        QTest::newRow("already encoded stays so") << "https://example.ru/a%20b.pdf?x=%D0%B0" << true
                                                  << QByteArray("https://example.ru/a%20b.pdf?x=%D0%B0") << "";
        // The error repeats the address as given, with the space and not the encoded form.
        QTest::newRow("platform refuses") << "https://example.ru/doc 1.pdf" << false << QByteArray()
                                          << "Could not launch https://example.ru/doc 1.pdf";
        QTest::newRow("not https") << "http://example.ru/doc.pdf" << true << QByteArray()
                                   << "Could not launch http://example.ru/doc.pdf";
        // A host containing a space fails with "Could not launch", whereas openUrl fails on such
        // input with "Invalid url".
        QTest::newRow("no address at all") << "https://exa mple.ru/doc.pdf" << true << QByteArray()
                                           << "Could not launch https://exa mple.ru/doc.pdf";
    }
    void openDocument() {
        QFETCH(QString, url);
        QFETCH(bool, canOpen);
        QFETCH(QByteArray, launched);
        QFETCH(QString, error);
        m_launcher->canOpen = canOpen;
        QString raised;
        try {
            waitForTask(RoutingUtils::openDocument(url));
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what());
        }
        QCOMPARE(raised, error);
        // An empty expected value means nothing may reach the launcher, so the comparison is
        // against an empty list.
        QCOMPARE(m_launcher->launchedEncoded, launched.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{launched});
    }

    void phoneAndMailHelpers() {
        // All spaces are removed from the number: " 1 1 2 " becomes "tel:112". The mail address is
        // not checked here, only that it was launched as well, which makes two launches.
        waitForTask(RoutingUtils::openPhoneNumber(QStringLiteral(" 1 1 2 ")));
        waitForTask(RoutingUtils::openMail(QStringLiteral("a b@c.d")));
        QCOMPARE(m_launcher->asked.first(), QStringLiteral("tel:112"));
        QCOMPARE(m_launcher->launched.size(), 2);
        m_launcher->canOpen = false;
        QString raised;
        try {
            waitForTask(RoutingUtils::openDocument(QStringLiteral("https://example.ru/doc.pdf")));
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what());
        }
        // openDocument reports a refusal by the launcher with the same "Could not launch" text as
        // openUrl.
        QCOMPARE(raised, QStringLiteral("Could not launch https://example.ru/doc.pdf"));
    }

    // A tapped link that fails tells the customer in words of the app's language; the technical
    // text ("Could not launch ...") stays for the log.
    void failedTapShowsATranslatedMessage_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("cannot be launched") << "https://example.ru/x";
        QTest::newRow("not a link") << "https://exa mple.ru/%zz";
        QTest::newRow("app link without a route") << "marlevo://app";
    }
    void failedTapShowsATranslatedMessage() {
        QFETCH(QString, url);
        m_launcher->canOpen = false;
        // Earlier tests may leave bars behind, so the new bar is found at the previous row count.
        auto* bars = OverlayService::instance().snackBars();
        const int before = bars->rowCount();
        // The call does not return the failure, so the bar is waited for.
        RoutingUtils::openUrlReported(url);
        QTRY_COMPARE(bars->rowCount(), before + 1);
        const QString title = bars->at(before)->property("title").toString();
        QCOMPARE(title, translate(QStringLiteral("link_not_opened")));
        // The technical text contains the url, so its absence shows that the message on screen is
        // the translated one only.
        QVERIFY(!title.contains(url));
        QCOMPARE(bars->at(before)->property("kind").toString(), QStringLiteral("error"));
    }
};

// The test builds no window, only the snack bar model, so it needs no GUI application.
QTEST_GUILESS_MAIN(TestRoutingUtils)
#include "tst_routing_utils.moc"

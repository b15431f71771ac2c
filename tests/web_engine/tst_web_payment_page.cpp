// The payment pages with the real desktop engine under them, opened as the app opens them: the
// window's router view with the overlay layer above it, a first page, and the payment page pushed
// by its own builder. The shop is a loopback HTTPS server whose certificate the page's engine is
// told to accept; the bank is another one that the engine itself trusts. A link that names a bank
// goes to the platform's launcher and takes the page and its engine with it, for good; the page's
// back control leaves the page by a tap and by a screen reader's press while the web content has
// the focus. CTest runs it twice: offscreen, and on an X display under the real accessibility
// bridge (tst_web_payment_page_bridge), where the screen reader finds and presses the back
// control over the bus.
#include "features/dms/presentation/service_launcher_view_model.h"
#include "features/mortgage/presentation/check_data/mortgage_payment_page.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/timeline/osago_payment_page.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/qt_noise_filter.h"
#include "libs/app_web_view/web_engine_backend.h"
#include "libs/talker_service/talker_service.h"
#include "tests/accounts/screen_driver.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/overlay_clock.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/screen_reader_bridge.h"
#include "tests/support/screen_test.h"
#include "tests/support/stand_in_screen.h"
#include "tests/support/tls_test_server.h"
#include "tests/web_engine/web_engine_test_main.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {
constexpr int kLoadTimeoutMs = 30000;

// Remembers every page pushed on the routers, so a page that left at once is still seen.
struct PushedPages : RouteObserver {
    QList<QPointer<RoutePage>> pages;
    void didPush(const RoutePage& page, const RoutePage*) override { pages << const_cast<RoutePage*>(&page); }
};

// The engine's own trust for a loopback server: the hash of its key that Chromium's
// --ignore-certificate-errors-spki-list takes.
QByteArray spkiHash(const TlsTestServer& server) {
    return QCryptographicHash::hash(server.certificate().publicKey().toDer(), QCryptographicHash::Sha256).toBase64();
}

// Nothing paid or answered here: the page is opened and left.
QCoro::Task<> openPolicyPayment(StackRouter& router, QString link, std::shared_ptr<bool> closed) {
    auto page = showWebViewPayment(router, std::move(link));
    co_await page;
    *closed = true;
}
} // namespace

class TestWebPaymentPage : public QObject {
    Q_OBJECT
    TlsTestServer* m_server = nullptr;
    // The bank's host, trusted by the engine itself: whatever view loads from it gets through.
    TlsTestServer* m_bank = nullptr;
    TalkerService m_talker;
    std::unique_ptr<OverlayClock> m_overlayClock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<StackRouter> m_router;
    std::unique_ptr<QObject> m_window;
    std::shared_ptr<RecordingLauncher> m_launcher;
    std::shared_ptr<PushedPages> m_pushed;
    InMemorySecureStorage m_storage;
    std::unique_ptr<OSAGODraftCubit> m_osagoDrafts;

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_window.get()); }
    // Web pages and engine views anywhere in the window's items, shown or kept out of sight.
    int webItemsInWindow() const {
        QQuickItem* root = window()->contentItem();
        return int(screen_test::findItems(root, QStringLiteral("AppWebView")).size()
                   + screen_test::findItems(root, QStringLiteral("webEngineView")).size());
    }
    // The screen of the payment page pushed last and its engine view (null when none was built).
    QQuickItem* lastPageItem() const {
        for (auto it = m_pushed->pages.crbegin(); it != m_pushed->pages.crend(); ++it)
            if (*it && (*it)->component() == AppWebViewPage::url()) return (*it)->item();
        return nullptr;
    }
    static QQuickItem* engineViewOf(QQuickItem* page) {
        return page ? page->findChild<QQuickItem*>(QStringLiteral("webEngineView")) : nullptr;
    }
    // The loopback shop's certificate is self-signed: this page's engine accepts it.
    static bool acceptTheShop(QQuickItem* page) {
        QQuickItem* view = engineViewOf(page);
        auto* backend = view && view->parentItem() ? view->parentItem()->property("backend").value<WebEngineBackend*>() : nullptr;
        if (!backend) return false;
        backend->certificateDecision = [](const WebCertificateChallenge&) { return true; };
        return true;
    }

    void open(const QString& kind, const QUrl& link) {
        if (kind == QLatin1String("policy")) {
            detach(showWebViewPayment(*m_router, link.toString()));
        } else if (kind == QLatin1String("osago")) {
            detach(m_router->pushScreen(AppWebViewPage::url(),
                                        OSAGOPaymentPage::builder(*m_osagoDrafts, link.toString(), QString(), {})));
        } else if (kind == QLatin1String("bill")) {
            detach(m_router->pushScreen(AppWebViewPage::url(), ServiceLauncherViewModel::paymentPage(link, {})));
        } else {
            QVERIFY(kind == QLatin1String("mortgage"));
            detach(m_router->pushScreen(AppWebViewPage::url(), MortgagePaymentPage::builder(link, {})));
        }
    }

private slots:
    void initTestCase() {
        // The app's log as main() sets it up: no warning from the engine's own QML types.
        screen_test::setUp(QStringLiteral("ru"));
        QtNoiseFilter::install();
        m_talker.init();
        m_talker.setEchoToStderr(false);
        m_server = new TlsTestServer(this);
        QVERIFY2(m_server->isReady(), qPrintable(m_server->failure()));
        m_bank = new TlsTestServer(this);
        QVERIFY2(m_bank->isReady(), qPrintable(m_bank->failure()));
        // Before the engine starts (its first view): the flags are read once.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-certificate-errors-spki-list=" + spkiHash(*m_bank));
        const QByteArray page = "<html><body><input id='card' autofocus><p>shop</p></body></html>";
        m_server->on(QStringLiteral("/form"), {200, "text/html", page, {}});
        // The bank's page sends the browser on to the shop's next pages.
        m_server->on(QStringLiteral("/bank"), {302, "text/html", "", {}, {{"Location", m_server->url(QStringLiteral("/shop/next")).toEncoded()}}});
        m_server->on(QStringLiteral("/shop/next"), {200, "text/html", page, {}});
        m_server->on(QStringLiteral("/probe"), {200, "text/html", "<html><body>probe</body></html>", {}});
        // The bank's pages send the browser on to the shop's next pages too.
        m_bank->on(QStringLiteral("/pay"), {302, "text/html", "", {}, {{"Location", m_server->url(QStringLiteral("/shop/next")).toEncoded()}}});
        m_bank->on(QStringLiteral("/form"), {200, "text/html", page, {}});
        m_osagoDrafts = std::make_unique<OSAGODraftCubit>(nullptr, m_storage, m_talker);
    }
    void cleanupTestCase() { m_osagoDrafts.reset(); }

    void init() {
        screen_test::failOnWarnings();
        m_overlayClock = std::make_unique<OverlayClock>();
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
        m_engine = screen_test::makeEngine();
        m_router = std::make_unique<StackRouter>(QList<RouteEntry>{});
        m_pushed = std::make_shared<PushedPages>();
        m_router->setObservers({m_pushed});
        m_window.reset(account_screens::appWindow(*m_engine, m_router.get()));
        QVERIFY(window());
        QVERIFY(screen_test::exposed(window()));
        m_router->pushScreenUrl(test_support::standInScreenUrl(), {{QStringLiteral("routeName"), QStringLiteral("first")}});
        QTRY_VERIFY(screen_test::findItem(window()->contentItem(), QStringLiteral("StandInScreen")));
        m_server->clearRequests();
        m_bank->clearRequests();
    }
    void cleanup() {
        WebViewPayment::setReviewAction({});
        m_window.reset();
        m_router.reset();
        m_engine.reset();
        m_overlayClock.reset();
        RoutingUtils::setLauncher(nullptr);
        QAccessible::setActive(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(screen_test::warnings().isEmpty(), qPrintable(screen_test::warnings().join('\n')));
    }

    // A payment link that names a bank is the bank's to show: the platform gets it, and the page
    // with its engine goes at once, before the bank's page can send the engine on to the shop.
    void bankLinkLeavesWithTheEngine_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the platform opens it") << false;
        QTest::newRow("the platform refuses it") << true;
    }
    void bankLinkLeavesWithTheEngine() {
        QFETCH(bool, refused);
        m_launcher->launchFails = refused;
        auto reviews = std::make_shared<int>(0);
        WebViewPayment::setReviewAction([reviews] { ++*reviews; });
        const QUrl link = m_server->url(QStringLiteral("/bank?bank=sber&order=7"));
        auto closed = std::make_shared<bool>(false);
        detach(openPolicyPayment(*m_router, link.toString(), closed));
        // Whatever engine the page built may load the shop's pages; only leaving keeps it from them.
        QPointer<QQuickItem> page = lastPageItem();
        QPointer<QQuickItem> view = engineViewOf(page);
        if (page) acceptTheShop(page);

        QTRY_VERIFY_WITH_TIMEOUT(*closed, kLoadTimeoutMs);
        QTRY_COMPARE(m_launcher->launched, QStringList{link.toString()});
        QCOMPARE(m_router->depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(webItemsInWindow(), 0, kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(page.isNull() && view.isNull(), kLoadTimeoutMs);
        QVERIFY(screen_test::findItem(window()->contentItem(), QStringLiteral("StandInScreen"))->isVisible());
        if (refused) {
            QTRY_VERIFY(account_screens::bannerTitled(translate(QStringLiteral("link_not_opened"))));
            QCOMPARE(*reviews, 0);
        } else {
            QTRY_COMPARE(*reviews, 1);
            QVERIFY(!account_screens::bannerTitled(translate(QStringLiteral("link_not_opened"))));
        }

        // Another page, opened after the hand-off, loads to its end; by then a bank's page still
        // loading would have sent its engine on to the shop.
        const QUrl probe = m_server->url(QStringLiteral("/probe"));
        auto probeClosed = std::make_shared<bool>(false);
        detach(openPolicyPayment(*m_router, probe.toString(), probeClosed));
        QPointer<QQuickItem> probePage = lastPageItem();
        QVERIFY(acceptTheShop(probePage));
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestedPaths().contains(QStringLiteral("/probe")), kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(engineViewOf(probePage) && !engineViewOf(probePage)->property("loading").toBool(), kLoadTimeoutMs);
        QVERIFY2(!m_server->requestedPaths().contains(QStringLiteral("/shop/next")),
                 qPrintable(m_server->requestedPaths().join(QLatin1Char(' '))));
        QVERIFY(m_router->pop());
        QTRY_VERIFY(*probeClosed);
        QTRY_COMPARE_WITH_TIMEOUT(webItemsInWindow(), 0, kLoadTimeoutMs);
    }

    // A bank's link handed off as the page is built: its route goes first and its screen after,
    // and meanwhile nothing under the page loads again. The engine trusts the bank's host, so a
    // view made again would get there; none is made, and nothing reaches the bank after the
    // hand-off.
    void handedOffPageLoadsNothingMore() {
        const QUrl link = m_bank->url(QStringLiteral("/pay?bank=sber&order=7"));
        auto closed = std::make_shared<bool>(false);
        detach(openPolicyPayment(*m_router, link.toString(), closed));
        QVERIFY(!m_pushed->pages.isEmpty());
        QPointer<RoutePage> route = m_pushed->pages.last();
        QPointer<QQuickItem> page = lastPageItem();
        QVERIFY(page);
        auto* loader = page->findChild<QQuickItem*>(QStringLiteral("engine"));
        QVERIFY(loader);
        QSignalSpy enginesMade(loader, SIGNAL(loaded()));

        QTRY_COMPARE_WITH_TIMEOUT(m_launcher->launched, QStringList{link.toString()}, kLoadTimeoutMs);
        const int connectionsAtHandOff = m_bank->connections();
        const QStringList requestsAtHandOff = m_bank->requestedPaths();
        QTRY_VERIFY(*closed);
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull() && page.isNull(), kLoadTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(webItemsInWindow(), 0, kLoadTimeoutMs);

        // Another page loads to its end; a load started before it would have reached the bank by then.
        auto probeClosed = std::make_shared<bool>(false);
        detach(openPolicyPayment(*m_router, m_server->url(QStringLiteral("/probe")).toString(), probeClosed));
        QPointer<QQuickItem> probePage = lastPageItem();
        QVERIFY(acceptTheShop(probePage));
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestedPaths().contains(QStringLiteral("/probe")), kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(engineViewOf(probePage) && !engineViewOf(probePage)->property("loading").toBool(), kLoadTimeoutMs);
        QCOMPARE(m_bank->requestedPaths(), requestsAtHandOff);
        QCOMPARE(m_bank->connections(), connectionsAtHandOff);
        QCOMPARE(enginesMade.size(), 0);
        QVERIFY(!m_server->requestedPaths().contains(QStringLiteral("/shop/next")));
        QVERIFY(m_router->pop());
        QTRY_VERIFY(*probeClosed);
        QTRY_COMPARE_WITH_TIMEOUT(webItemsInWindow(), 0, kLoadTimeoutMs);
    }

    // The bank's host as any other page sees it: a page not handed off loads from it, the engine's
    // own trust letting it through.
    void bankHostLoadsAPageNotHandedOff() {
        auto closed = std::make_shared<bool>(false);
        detach(openPolicyPayment(*m_router, m_bank->url(QStringLiteral("/form")).toString(), closed));
        QPointer<QQuickItem> page = lastPageItem();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(m_bank->requestedPaths().contains(QStringLiteral("/form")), kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(engineViewOf(page) && !engineViewOf(page)->property("loading").toBool(), kLoadTimeoutMs);
        QVERIFY(m_bank->connections() > 0);
        QVERIFY(m_launcher->launched.isEmpty());
        QVERIFY(!account_screens::bannerTitled(translate(QStringLiteral("page_not_loaded"))));
        QVERIFY(m_router->pop());
        QTRY_VERIFY(*closed);
        QTRY_COMPARE_WITH_TIMEOUT(webItemsInWindow(), 0, kLoadTimeoutMs);
    }

    // Each purchase's payment page and the cabinet's bill page: with the shop's page loaded and its
    // field holding the focus, the back control in the page's bar leaves the page, tapped or
    // pressed by a screen reader that finds it by its name.
    void backControlLeavesThePage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("screenReader");
        for (const char* kind : {"policy", "osago", "mortgage", "bill"}) {
            QTest::addRow("%s, tapped", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, screen reader", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void backControlLeavesThePage() {
        QFETCH(QString, kind);
        QFETCH(bool, screenReader);
        if (screenReader) QAccessible::setActive(true);
        open(kind, m_server->url(QStringLiteral("/form")));
        if (QTest::currentTestFailed()) return;
        QPointer<QQuickItem> page = lastPageItem();
        QVERIFY(page);
        QVERIFY(acceptTheShop(page));
        QPointer<QQuickItem> view = engineViewOf(page);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestedPaths().contains(QStringLiteral("/form")), kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(view && !view->property("loading").toBool(), kLoadTimeoutMs);
        QCOMPARE(m_router->depth(), 2);

        // The customer taps into the shop's page: the web content takes the focus.
        screen_test::tap(window(), view.data());
        QTRY_VERIFY_WITH_TIMEOUT(view && view->hasActiveFocus(), kLoadTimeoutMs);

        if (screenReader && QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Under a real accessibility bridge (tests/support/with_screen_reader): found and
            // pressed over the bus, as the screen reader does.
            ScreenReaderBridge reader;
            QVERIFY2(reader.connect(), qPrintable(reader.failure()));
            QVERIFY(reader.press(translate(QStringLiteral("a11y.back")), kLoadTimeoutMs));
        } else if (screenReader) {
            const QString name = translate(QStringLiteral("a11y.back"));
            QAccessibleInterface* back = nullptr;
            QTRY_VERIFY2_WITH_TIMEOUT((back = assistive::find(window(), name, QAccessible::Button)) != nullptr,
                                      qPrintable(assistive::describe(window()).join(QStringLiteral(" | "))), kLoadTimeoutMs);
            QVERIFY(back->actionInterface());
            QVERIFY(back->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QQuickItem* back = screen_test::findItem(page, QStringLiteral("platformBack"));
            QVERIFY(back);
            QTRY_VERIFY(back->isVisible() && back->width() > 0);
            screen_test::tap(window(), back);
        }
        QTRY_COMPARE(m_router->depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(webItemsInWindow(), 0, kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(page.isNull() && view.isNull(), kLoadTimeoutMs);
        QVERIFY(screen_test::findItem(window()->contentItem(), QStringLiteral("StandInScreen"))->isVisible());
    }
};

MARLEVO_WEB_ENGINE_TEST_MAIN(TestWebPaymentPage)

#include "tst_web_payment_page.moc"

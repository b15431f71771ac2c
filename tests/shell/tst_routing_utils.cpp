#include "app/routing/app_auto_router.h"
#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/routing_utils.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

namespace {
class RecordingLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override {
        asked << url.toString();
        co_return canOpen;
    }
    QCoro::Task<bool> launch(QUrl url) override {
        launched << url.toString();
        co_return true;
    }
    bool canOpen = true;
    QStringList asked;
    QStringList launched;
};
} // namespace

class TestRoutingUtils : public QObject {
    Q_OBJECT

    std::shared_ptr<RecordingLauncher> m_launcher;
    QStringList m_sheets;

private slots:
    void init() {
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
        m_sheets.clear();
        RoutingUtils::setShowOSAGOBuyModal([this](const LinkContext&) { m_sheets << QStringLiteral("osago"); });
        RoutingUtils::setShowProductWelcomeModal([this](const LinkContext&, bool process, ProductType type) {
            m_sheets << QStringLiteral("welcome:%1:%2").arg(int(type)).arg(process);
        });
    }

    void dispatch_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withContext");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("error");
        const QStringList none;
        QTest::newRow("phone") << "8 (000)123-45-67" << false << true << QStringList{"tel:8(000)123-45-67"} << none << "";
        QTest::newRow("e-mail") << "info@example.ru" << false << true << QStringList{"mailto:info@example.ru"} << none << "";
        QTest::newRow("unparsable") << "https://exa mple.ru/%zz" << false << true << none << none
                                    << "Invalid url https://exa mple.ru/%zz";
        QTest::newRow("osago with context") << "https://example.ru/buy?openProductType=vadEdode" << true << true << none
                                            << QStringList{"osago"} << "";
        QTest::newRow("product with context") << "https://example.ru/p?openProductType=agrTravelb2c&applicationProcess=true"
                                              << true << true << none
                                              << QStringList{QStringLiteral("welcome:%1:1").arg(int(ProductType::agrTravelb2c))} << "";
        QTest::newRow("none product, TRUE is false") << "https://example.ru/p?openProductType=none&applicationProcess=TRUE"
                                                     << true << true << none
                                                     << QStringList{QStringLiteral("welcome:%1:0").arg(int(ProductType::none))} << "";
        QTest::newRow("product without context") << "https://example.ru/buy?openProductType=vadEdode" << false << true
                                                 << QStringList{"https://example.ru/buy?openProductType=vadEdode"} << none << "";
        QTest::newRow("unknown product") << "https://example.ru/buy?openProductType=car" << true << true
                                         << QStringList{"https://example.ru/buy?openProductType=car"} << none << "";
        QTest::newRow("https page") << "https://example.ru/about" << false << true << QStringList{"https://example.ru/about"}
                                    << none << "";
        QTest::newRow("tel link") << "tel:+74950000000;ext=1" << false << true << QStringList{"tel:+74950000000;ext=1"} << none << "";
        QTest::newRow("refused scheme http") << "http://example.ru/" << false << true << none << none
                                             << "Could not launch http://example.ru/";
        QTest::newRow("refused scheme file") << "file:///etc/passwd" << false << true << none << none
                                             << "Could not launch file:///etc/passwd";
        QTest::newRow("launcher refuses") << "https://example.ru/x" << false << false << none << none
                                          << "Could not launch https://example.ru/x";
        QTest::newRow("app scheme not allowed") << "marlevo://app/osago-owner-route" << false << true << none << none
                                                << "Invalid url marlevo://app/osago-owner-route";
    }
    void dispatch() {
        QFETCH(QString, url);
        QFETCH(bool, withContext);
        QFETCH(bool, canOpen);
        QFETCH(QStringList, launched);
        QFETCH(QStringList, sheets);
        QFETCH(QString, error);
        m_launcher->canOpen = canOpen;
        std::optional<LinkContext> ctx;
        if (withContext) ctx = LinkContext{};
        QString raised;
        try {
            waitForTask(RoutingUtils::openUrl(url, ctx));
        } catch (const std::exception& e) {
            raised = QString::fromUtf8(e.what());
        }
        QCOMPARE(raised, error);
        QCOMPARE(m_launcher->launched, launched);
        QCOMPARE(m_sheets, sheets);
    }

    void appSchemeNavigatesByLastSegment() {
        ScreenRegistry screens;
        registerAppScreens(screens);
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
        QVERIFY(m_launcher->launched.isEmpty());
        RoutingUtils::setRootRouter(nullptr);
    }

    void phoneAndMailHelpers() {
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
        QCOMPARE(raised, QStringLiteral("Could not launch https://example.ru/doc.pdf"));
    }
};

QTEST_GUILESS_MAIN(TestRoutingUtils)
#include "tst_routing_utils.moc"

// Pages whose app bar carries the toolkit's own back button instead of the app's arrow: the web
// page and the language screen, shown by a router over a first page. Any QML warning fails.

#include "features/kbm/kbm_routes.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/routing/stack_router.h"
#include "foundation/routing/system_back.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/uikit/app_text_style.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/screen_test.h"
#include "tests/support/stand_in_screen.h"

#include <QTemporaryDir>



using namespace screen_test;

namespace {
const QUrl kLanguageScreen(QStringLiteral("qrc:/Marlevo/features/locale/presentation/ChangeLocaleScreen.qml"));

// One flow whose first page is the language screen: a page with an app bar inside a nested stack.
QList<RouteEntry> flowRoutes() {
    RouteEntry first;
    first.name = PreviousKBMRequestsListRoute::name;
    first.initial = true;
    RouteEntry flow;
    flow.name = KBMFlowWrapperRoute::name;
    flow.nested = NestedRouterKind::stack;
    flow.children = {first};
    return {flow};
}

// The app bar that holds the item.
QObject* barAbove(QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->property("canGoBack").isValid()) return item;
    return nullptr;
}
} // namespace

class TestPlatformBack : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    ScreenRegistry m_screens;
    std::unique_ptr<StackRouter> m_router;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<AppWebViewController> m_web;

    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }
    // Pushes the flow and returns its first page's screen, once shown.
    QQuickItem* openFlow() {
        (void)m_router->push(KBMFlowWrapperRoute());
        StackRouter* flow = m_router->topPage()->nestedStack();
        if (!flow || flow->depth() != 1) return nullptr;
        RoutePage* first = flow->topPage();
        (void)QTest::qWaitFor([first] { return first->item() != nullptr; });
        return first->item();
    }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
        Localization::instance().setLocale(QStringLiteral("ru"));
        m_screens.registerScreen(KBMFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage());
        m_screens.registerScreen(PreviousKBMRequestsListRoute::name, kLanguageScreen);
    }
    void init() {
        screen_test::failOnWarnings();
        m_engine = makeEngine();
        m_router = std::make_unique<StackRouter>(flowRoutes());
        m_router->setScreens(&m_screens);
        m_root.reset(create(*m_engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                id: root
                width: 375; height: 812
                property var router: null
                RouterView { anchors.fill: parent; router: root.router }
            })", {{QStringLiteral("router"), QVariant::fromValue<QObject*>(m_router.get())}}));
        QVERIFY(window());
        QVERIFY(exposed(window()));
    }
    void cleanup() {
        m_root.reset();
        m_router.reset();
        m_engine.reset();
        m_web.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void backButtonPopsThePage_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("headline");
        QTest::newRow("web page") << "AppWebView" << "Оплата полиса" << false;
        QTest::newRow("language screen") << "ChangeLocaleScreen" << translate(QStringLiteral("app_lang")) << true;
    }
    void backButtonPopsThePage() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(bool, headline);
        m_router->pushScreenUrl(test_support::standInScreenUrl(), {{QStringLiteral("routeName"), QStringLiteral("first")}});
        if (screen == QLatin1String("AppWebView")) {
            m_web = std::make_unique<AppWebViewController>(QUrl(QStringLiteral("https://pay.example.ru/")), title);
            // No engine under the page: only its bar is looked at.
            m_router->pushScreenUrl(AppWebViewPage::url(), {{QStringLiteral("controller"), QVariant::fromValue(m_web.get())},
                                                            {QStringLiteral("engineView"), QUrl()}});
        } else {
            m_router->pushScreenUrl(kLanguageScreen);
        }
        QCOMPARE(m_router->depth(), 2);
        QTRY_VERIFY(item(screen));
        QQuickItem* page = item(screen);
        QQuickItem* back = findItem(page, QStringLiteral("platformBack"));
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible() && back->width() > 0);
        QVERIFY(!findItem(page, QStringLiteral("backArrow"))->isVisible()); // not the app's arrow

        QQuickItem* titleText = findItem(page, QStringLiteral("appBarTitle"));
        QCOMPARE(titleText->property("text").toString(), title);
        const QFont font = titleText->property("font").value<QFont>();
        const TextStyle expected = headline ? AppTextStyle::headline3Medium() : AppTextStyle::body2Regular();
        QCOMPARE(font.pixelSize(), expected.font().pixelSize());
        QCOMPARE(font.weight(), expected.weight());
        QCOMPARE(titleText->property("color").value<QColor>(), QColor(Qt::black));

        tap(window(), back);
        QCOMPARE(m_router->depth(), 1);
        QTRY_VERIFY(!item(screen));
        QVERIFY(item(QStringLiteral("StandInScreen")));
    }

    // The bar's way back follows its router's stack: it shows while there is a page to go back
    // to, and goes with the last one.
    void appBarFollowsTheStack() {
        const QUrl plain = test_support::standInScreenUrl();
        m_router->pushScreenUrl(plain, {{QStringLiteral("routeName"), QStringLiteral("first")}});
        std::unique_ptr<QObject> bar(create(*m_engine, R"(
            import QtQuick
            import Marlevo
            PageAppBar { title: "bar" })", {{QStringLiteral("router"), QVariant::fromValue<QObject*>(m_router.get())}}));
        QVERIFY(bar);
        QCOMPARE(bar->property("canGoBack").toBool(), false);
        m_router->pushScreenUrl(plain, {{QStringLiteral("routeName"), QStringLiteral("second")}});
        QCOMPARE(bar->property("canGoBack").toBool(), true);
        QVERIFY(m_router->pop());
        QCOMPARE(bar->property("canGoBack").toBool(), false);
    }

    // A page alone in its flow goes back through the stack above the flow: its bar follows that
    // stack too, showing the way back while there is a page under the flow and not after.
    void flowPageBarFollowsTheStackAbove() {
        QQuickItem* page = openFlow();
        QVERIFY(page);
        QCOMPARE(m_router->depth(), 1);
        QQuickItem* back = findItem(page, QStringLiteral("platformBack"));
        QObject* bar = barAbove(back);
        QVERIFY(bar);
        QCOMPARE(bar->property("canGoBack").toBool(), false);
        QVERIFY(!back->isVisible());

        m_router->pushScreenUrl(test_support::standInScreenUrl(), {{QStringLiteral("routeName"), QStringLiteral("over")}});
        QCOMPARE(m_router->depth(), 2);
        QCOMPARE(bar->property("canGoBack").toBool(), true);
        QVERIFY(m_router->pop());
        QCOMPARE(bar->property("canGoBack").toBool(), false);
        QVERIFY(!back->isVisible());

        // A flow opened over it can go back from the start, and its back closes that flow.
        QQuickItem* second = openFlow();
        QVERIFY(second && second != page);
        QCOMPARE(m_router->depth(), 2);
        QCOMPARE(bar->property("canGoBack").toBool(), true);
        QQuickItem* secondBack = findItem(second, QStringLiteral("platformBack"));
        QTRY_VERIFY(secondBack->isVisible() && secondBack->width() > 0);
        tap(window(), secondBack);
        QCOMPARE(m_router->depth(), 1);
        QCOMPARE(bar->property("canGoBack").toBool(), false);
        QTRY_VERIFY(page->isVisible());
        QVERIFY(!back->isVisible());
    }

    // The keys of this platform's system back: the top page goes, the first page stays, an open
    // sheet takes the key itself, and a page with its own back handling decides for itself.
    void backKeysPopTheTopPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("goesBack");
        QTest::newRow("Back") << int(Qt::Key_Back) << int(Qt::NoModifier) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << true;
        QTest::newRow("Left alone") << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Escape") << int(Qt::Key_Escape) << int(Qt::ControlModifier) << false;
    }
    void backKeysPopTheTopPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, goesBack);
        SystemBack::install(*window(), *m_router);
        const QUrl plain = test_support::standInScreenUrl();
        m_router->pushScreenUrl(plain, {{QStringLiteral("routeName"), QStringLiteral("first")}});
        m_router->pushScreenUrl(plain, {{QStringLiteral("routeName"), QStringLiteral("second")}});
        QCOMPARE(m_router->depth(), 2);
        QTest::keyClick(window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_router->depth(), goesBack ? 1 : 2);
        if (!goesBack) return;
        QTest::keyClick(window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers)); // the first page stays
        QCOMPARE(m_router->depth(), 1);

        // With a sheet open over the page the key is the sheet's: the page stays.
        m_router->pushScreenUrl(plain, {{QStringLiteral("routeName"), QStringLiteral("again")}});
        ModalHandle* handle = OverlayService::instance().showAppModalBottom(test_support::standInScreenUrl());
        QVERIFY(handle);
        QTest::keyClick(window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_router->depth(), 2);
        OverlayService::instance().dismissAll();
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
    }

    // A page that handles the system back itself (the OSAGO timeline ends its loading first) is
    // asked before it is popped.
    void pageWithItsOwnBackHandlingIsAsked() {
        SystemBack::install(*window(), *m_router);
        m_router->pushScreenUrl(test_support::standInScreenUrl(), {{QStringLiteral("routeName"), QStringLiteral("first")}});
        QTemporaryDir dir;
        QFile own(dir.filePath(QStringLiteral("OwnBack.qml")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("import QtQuick\nItem { objectName: 'ownBack'; property int asked: 0\n"
                  "  Keys.onBackPressed: (event) => { asked++; event.accepted = true } }\n");
        own.close();
        m_router->pushScreenUrl(QUrl::fromLocalFile(own.fileName()));
        QTRY_VERIFY(item(QStringLiteral("ownBack")));
        QTest::keyClick(window(), Qt::Key_Escape);
        QCOMPARE(m_router->depth(), 2);
        QCOMPARE(item(QStringLiteral("ownBack"))->property("asked").toInt(), 1);
    }
};

QTEST_MAIN(TestPlatformBack)
#include "tst_platform_back.moc"

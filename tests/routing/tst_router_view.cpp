#include "foundation/routing/app_auto_router.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/dms/dms_routes.h"
#include "features/kbm/kbm_routes.h"
#include "features/locale/locale_routes.h"
#include "features/map/map_routes.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/product/product_routes.h"
#include "features/recovery_password/recovery_password_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "tests/support/screen_test.h"
#include "tests/support/stand_in_screen.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// Calls the StackView's QML method get(index) by name through the meta-object; if the call cannot
// be made, the result stays nullptr.
QQuickItem* stackItem(QQuickItem* stackView, int index) {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(stackView, "get", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

// Walks the item tree depth first; a matching screen returns 1 without looking into its own
// children.
int countScreens(QQuickItem* item) {
    // A Page passes its object name on to its content item: count the screen once.
    if (item->objectName() == QLatin1String("StandInScreen") && item->property("routeName").isValid()) return 1;
    int n = 0;
    for (QQuickItem* child : item->childItems()) n += countScreens(child);
    return n;
}

// Screens a router shows: its pages, the pages of its flows; flow wrappers show no screen of their own.
int expectedScreens(const StackRouter& router) {
    int n = 0;
    for (RoutePage* p : router.pages()) {
        // A flow page adds its nested router's count instead of 1, for example root, a plain page
        // and a flow holding two pages give 1 + 1 + 2 = 4.
        if (auto* flow = qobject_cast<StackRouter*>(p->nestedRouter())) n += expectedScreens(*flow);
        else ++n;
    }
    return n;
}
} // namespace

class TestRouterView : public QObject {
    Q_OBJECT

    QQmlEngine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
    // Filled once in initTestCase and then rewritten there; every router in the tests looks
    // screens up through a pointer to it.
    ScreenRegistry m_screens;

    // Compiles an inline RouterView at phone size and passes the router as an initial property, so
    // the view has it from the moment it is created. Parenting into the window's content item puts
    // the view in the scene, where countScreens searches. The caller deletes the view.
    QQuickItem* makeView(StackRouter* router) {
        QQmlComponent component(m_engine);
        component.setData("import QtQuick\nimport Marlevo\nRouterView { width: 375; height: 812 }\n", QUrl());
        QObject* object = component.createWithInitialProperties({{"router", QVariant::fromValue<QObject*>(router)}});
        if (!object) qWarning() << component.errors();
        auto* view = qobject_cast<QQuickItem*>(object);
        view->setParentItem(m_window->contentItem());
        return view;
    }

    // The view shows exactly the router's stack, page for page, flows included.
    void checkMirrors(QQuickItem* view, StackRouter* router, const QString& step) {
        // QVERIFY and QCOMPARE in a helper return only from the helper, so callers must check
        // QTest::currentTestFailed themselves.
        QVERIFY2(view, qPrintable(step));
        QCOMPARE(view->property("depth").toInt(), router->depth());
        auto* stackView = view->property("stackView").value<QQuickItem*>();
        for (int i = 0; i < router->depth(); ++i) {
            QQuickItem* item = stackItem(stackView, i);
            QVERIFY2(item, qPrintable(step));
            RoutePage* page = router->pages()[i];
            // Each stack entry must carry the very RoutePage object at the same index, not merely
            // one with the same name.
            QCOMPARE(item->property("routePage").value<QObject*>(), static_cast<QObject*>(page));
            if (auto* flow = qobject_cast<StackRouter*>(page->nestedRouter())) {
                // A flow wrapper holds its own RouterView under this object name; the recursion
                // checks the flow's stack with the same step label.
                checkMirrors(item->findChild<QQuickItem*>(QStringLiteral("nestedRouterView")), flow, step);
            } else {
                QCOMPARE(item->property("routeName").toString(), page->routeName());
            }
        }
        // The view's current item must be the top of the stack, at index depth - 1.
        if (router->depth() > 0)
            QCOMPARE(view->property("currentItem").value<QQuickItem*>(), stackItem(stackView, router->depth() - 1));
    }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        registerAppScreens(m_screens);
        // The mirroring is checked on plain pages (built screens have their own tests); flow
        // wrappers keep their nested router.
        const QUrl wrapper = ScreenRegistry::nestedRouterPage().component;
        for (const QString& name : m_screens.routeNames())
            m_screens.registerScreen(name, m_screens.binding(name).component == wrapper ? ScreenRegistry::nestedRouterPage()
                                                                                         : test_support::standInScreen());
        // Ownership moves from the unique_ptr to the Qt parent, so the engine is deleted together
        // with the test object.
        m_engine = screen_test::makeEngine().release();
        m_engine->setParent(this);
        // The window has no parent and is deleted in cleanupTestCase.
        m_window = new QQuickWindow;
        m_window->resize(375, 812);
        m_window->show();
        // Waiting for exposure lets items get real geometry and lets mouse clicks reach them.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase() { delete m_window; }
    void init() { screen_test::failOnWarnings(); }
    void cleanup() { QVERIFY2(screen_test::warnings().isEmpty(), qPrintable(screen_test::warnings().join('\n'))); }

    void followsRandomOperations() {
        AppAutoRouter router(&m_screens);
        router.start();
        QQuickItem* view = makeView(&router);
        checkMirrors(view, &router, "start");

        const QList<PageRouteInfo> plain = {LoginRoute(), OfficesRoute(), ClinicsRoute(), RecoveryPasswordRoute(),
                                            ChangeLocaleRoute(), ProductTravelDatesRoute()};
        const QList<PageRouteInfo> kbmChildren = {KBMScanBlocProviderRoute(), KBMRequestSuccessRoute()};
        const QList<PageRouteInfo> mortgageChildren = {ContactDataRoute(), CheckDataRoute(), MortgageApplicationRoute()};
        // A fixed seed replays the same 400 operations on every run, so a failing step label can
        // be reproduced and the thresholds at the end always hold.
        QRandomGenerator random(20240611);
        auto any = [&random](const QList<PageRouteInfo>& list) { return list[random.bounded(int(list.size()))]; };

        int flowPushes = 0;
        int maxDepth = 0;
        for (int step = 0; step < 400; ++step) {
            // op is drawn from 0 to 10, and ops 0 to 3 push, so pushes get 4 of the 11 draws. Ops
            // 9 and 10 are gated again so that resets to the root stay rare.
            const int op = random.bounded(11);
            QString label = QString::number(step) + QLatin1Char(':') + QString::number(op);
            RoutePage* top = router.topPage();
            const bool flowOnTop = top && qobject_cast<StackRouter*>(top->nestedRouter());
            switch (op) {
            case 0: case 1: case 2: case 3:
                // With a flow on top, 2 of 3 draws push one of that flow's child routes, chosen by
                // the wrapper's route name.
                if (flowOnTop && random.bounded(3) > 0) {
                    ++flowPushes;
                    (void)router.push(any(top->routeName() == KBMFlowWrapperRoute::name ? kbmChildren : mortgageChildren));
                } else if (router.depth() < 10) {
                    if (op == 3)
                        (void)router.push(random.bounded(2) ? PageRouteInfo(KBMFlowWrapperRoute()) : PageRouteInfo(MortgageFlowWrapperRoute()));
                    else
                        (void)router.push(any(plain));
                }
                break;
            case 4: router.pop(); break;
            case 5: router.popTop(); break;
            case 6: (void)router.replace(any(plain)); break;
            case 7: {
                const QString name = any(plain).routeName();
                // Removes every page with the chosen name, which may be none of them or several.
                router.removeWhere([&name](const RoutePage& p) { return p.routeName() == name; });
                break;
            }
            case 8: router.popUntilRouteWithName(any(plain).routeName()); break;
            // popUntilRoot runs on 1 draw in 4, and replaceAll with the root on 1 draw in 6.
            case 9: if (random.bounded(4) == 0) router.popUntilRoot(); break;
            case 10: if (random.bounded(6) == 0) (void)router.replaceAll(RootRoute()); break;
            }
            maxDepth = std::max(maxDepth, router.depth());
            // The label reads "step:op", for example "17:6", so a failure names the operation that
            // broke the mirror.
            checkMirrors(view, &router, label);
            if (QTest::currentTestFailed()) return;
            // Screens of removed pages are deleted later, so pending deferred deletes are flushed
            // before the screens are counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Pages that left took their screens with them.
            QVERIFY2(countScreens(m_window->contentItem()) == expectedScreens(router), qPrintable(label));
        }
        // The sequence did reach deep stacks and pages inside flows.
        QVERIFY2(flowPushes > 10, qPrintable(QString::number(flowPushes) + " " + QString::number(maxDepth)));
        // Proves the random run really exercised flows and deep stacks, and did not stay near the
        // root.
        QVERIFY(maxDepth >= 6);
        delete view;
    }

    void backButtonPops() {
        AppAutoRouter router(&m_screens);
        router.start();
        QQuickItem* view = makeView(&router);
        auto backButton = [view] {
            return view->property("currentItem").value<QQuickItem*>()->findChild<QQuickItem*>(QStringLiteral("backButton"));
        };
        // The root page has nothing below it, so its back button is hidden.
        QVERIFY(!backButton()->isVisible()); // nothing to go back to
        (void)router.push(LoginRoute());
        QCOMPARE(view->property("currentItem").value<QQuickItem*>()->property("routeName").toString(), QStringLiteral("LoginRoute"));
        QQuickItem* back = backButton();
        QVERIFY(back->isVisible());
        // The button gets its width only after layout. mapToScene turns its centre into window
        // coordinates for the click.
        QTRY_VERIFY(back->width() > 0);
        const QPointF centre = back->mapToScene(QPointF(back->width() / 2, back->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        // The pop caused by the click may be processed after the click returns, so the depth is
        // polled.
        QTRY_COMPARE(router.depth(), 1);
        QCOMPARE(view->property("depth").toInt(), 1);
        delete view;
    }

    // A screen may change its router's stack while it is being built (a payment page whose first
    // address is a bank's closes itself then): the view still shows exactly the stack, and each
    // page's screen is built once.
    void stackChangedWhileAScreenIsBuilt_data() {
        QTest::addColumn<QByteArray>("onBuilt");
        QTest::addColumn<int>("depth");
        QTest::newRow("the page closes itself") << QByteArray("routePage.router.pop()") << 1;
        QTest::newRow("the page opens another")
            << QByteArray("routePage.stackRouter.pushScreenUrl(\"qrc:/tests/support/qml/StandInScreen.qml\", {routeName: \"\"})") << 3;
    }
    void stackChangedWhileAScreenIsBuilt() {
        QFETCH(QByteArray, onBuilt);
        QFETCH(int, depth);
        QTemporaryDir dir;
        QFile screen(dir.filePath(QStringLiteral("SelfChangingScreen.qml")));
        QVERIFY(screen.open(QIODevice::WriteOnly));
        // The screen appends "built;" to its page's object name on completion and then runs the
        // snippet, so every build leaves a mark.
        screen.write("import QtQuick\nimport Marlevo\nItem {\n    property RoutePage routePage: null\n"
                     "    Component.onCompleted: { routePage.objectName += \"built;\"; "
                     + onBuilt + " }\n}\n");
        screen.close();
        AppAutoRouter router(&m_screens);
        router.start();
        QQuickItem* view = makeView(&router);
        router.pushScreenUrl(QUrl::fromLocalFile(screen.fileName()));
        QCOMPARE(router.depth(), depth);
        checkMirrors(view, &router, QString::fromLatin1(QTest::currentDataTag()));
        // An object name of exactly "built;" shows the screen was built once; a second build would
        // give "built;built;".
        for (RoutePage* p : router.pages())
            if (p->component().isLocalFile()) QCOMPARE(p->objectName(), QStringLiteral("built;"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A page that left took its screen with it.
        int selfChanging = 0;
        std::function<void(QQuickItem*)> count = [&](QQuickItem* i) {
            if (i->property("routePage").isValid() && !i->property("routeName").isValid()) ++selfChanging;
            for (QQuickItem* c : i->childItems()) count(c);
        };
        count(m_window->contentItem());
        QCOMPARE(selfChanging, depth == 1 ? 0 : 1);
        QCOMPARE(countScreens(m_window->contentItem()), depth - selfChanging);
        delete view;
    }

    // The view gives the page its route; what the page shows never names an internal route.
    void showsTextWithoutTheRouteName() {
        AppAutoRouter router(&m_screens);
        // Starts the router at a path instead of at the root, so the first screen is the one bound
        // to that path.
        router.start(QStringLiteral("/l_k_dms_screen"));
        QQuickItem* view = makeView(&router);
        QQuickItem* screen = view->property("currentItem").value<QQuickItem*>();
        QCOMPARE(screen->objectName(), QStringLiteral("StandInScreen"));
        QCOMPARE(screen->property("routeName").toString(), QStringLiteral("LKDmsRoute"));
        // The label must have text, so the scan below cannot pass merely because nothing is shown.
        QVERIFY(!screen->findChild<QObject*>(QStringLiteral("standInLabel"))->property("text").toString().isEmpty());
        // Every descendant with a text property is checked, not only the label.
        for (QObject* o : screen->findChildren<QObject*>()) {
            const QString text = o->property("text").toString();
            QVERIFY2(!text.contains(QStringLiteral("LKDms")) && !text.contains(QStringLiteral("Route")), qPrintable(text));
        }
        delete view;
    }
};

// Creates a GUI application, which the window and the QML items need.
QTEST_MAIN(TestRouterView)
#include "tst_router_view.moc"

/*
 * Exercises the app's routing stack end to end through typed routes, paths and the QML-facing
 * named calls. Qt Test runs init before each test and cleanup after it. init fills a fresh
 * ScreenRegistry with the app's screens and starts an AppAutoRouter on it, and cleanup destroys
 * the router and then finishes deferred work. Each push returns a QCoro task that completes with
 * the value given to pop, or with an invalid QVariant when the page is removed or replaced.
 * Routing errors surface as NavigationError when the task is awaited. The tests check the stack by
 * route names, the canGoBack property and its signal, tab switching, logging, and the observer
 * calls that RecordingObserver turns into text.
 */
#include "foundation/routing/app_auto_router.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/dms/dms_routes.h"
#include "features/kbm/kbm_routes.h"
#include "features/main/main_routes.h"
#include "features/map/map_routes.h"
#include "features/more/more_routes.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/osago/osago_routes.h"
#include "features/policies/policies_routes.h"
#include "features/product/product_routes.h"
#include "features/profile/profile_routes.h"
#include "features/recovery_password/recovery_password_routes.h"
#include "features/store/store_routes.h"
#include "features/support/support_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_logger.h"
#include "foundation/routing/route_page.h"
#include "libs/talker_service/talker_service.h"

#include "tests/support/await_task.h"
#include "tests/support/deferred_work.h"
#include "tests/support/stand_in_screen.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Collects the route name of each page on the router's stack, bottom page first as the tests'
// expected lists show; an unnamed page adds an empty string.
QStringList names(const StackRouter& router) {
    QStringList out;
    for (RoutePage* p : router.pages()) out << p->routeName();
    return out;
}

// Records observer calls as text.
class RecordingObserver : public RouteObserver {
public:
    // Appended in callback order, so comparing the whole list checks both which events fired and
    // in what order.
    QStringList calls;
    void didPush(const RoutePage& page, const RoutePage* previous) override {
        // A push with no page beneath it, such as the first page of a nested flow, is recorded as
        // "over nothing".
        calls << "push " + page.displayName() + " over " + (previous ? previous->displayName() : "nothing");
    }
    void didPop(const RoutePage& page, const RoutePage*) override { calls << "pop " + page.displayName(); }
    // The callback receives the new page first and the old one second, but the text names the old
    // page first, e.g. "replace LoginRoute by OfficesRoute".
    void didReplace(const RoutePage& n, const RoutePage& o) override { calls << "replace " + o.displayName() + " by " + n.displayName(); }
    void didRemove(const RoutePage& page) override { calls << "remove " + page.displayName(); }
    // Only the newly shown tab is recorded; the previously active one is ignored.
    void didChangeTab(const RoutePage& page, const RoutePage*) override { calls << "tab " + page.displayName(); }
};
} // namespace

// Every private slot except init and cleanup is a test, so each test starts on a new router
// holding only RootRoute.
class TestRouterNavigation : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenRegistry> m_screens;
    // Declared after m_screens, so it is destroyed first while the registry it was built with
    // still exists.
    std::unique_ptr<AppAutoRouter> m_router;

private slots:
    void init() {
        m_screens = std::make_unique<ScreenRegistry>();
        // The registrations after this call cover names whose app pages need app state that this
        // test does not build.
        registerAppScreens(*m_screens);
        // Navigation only: the timeline's own page needs the app's OSAGO drafts.
        m_screens->registerScreen(OSAGOTimelineRoute::name, test_support::standInScreen());
        // The mortgage flow's page starts a draft in the app's holders: here only its router.
        m_screens->registerScreen(MortgageFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage());
        for (const QString& name : {MortageCalculatorRoute::name, MortageCalculatorContactInfoRoute::name,
                                    MortageCalculatorSuccessRoute::name})
            m_screens->registerScreen(name, test_support::standInScreen());
        // And the cabinet's and account pages need the app's holders and repositories.
        for (const QString& name : {EnterToDMSRoute::name, LKDmsRoute::name, ServiceLauncherRoute::name, LoginRoute::name,
                                    RecoveryPasswordRoute::name, ProfileDetailsRoute::name, MoreRoute::name,
                                    StoreRoute::name, ProductTravelDatesRoute::name})
            m_screens->registerScreen(name, test_support::standInScreen());
        // The bonus-malus pages load through the app's repositories: here only the flow's router.
        for (const QString& name : {PreviousKBMRequestsListRoute::name, KBMScanBlocProviderRoute::name,
                                    KBMRequestDetailsBlocProviderRoute::name, KBMRequestFormContactInfoRoute::name})
            m_screens->registerScreen(name, test_support::standInScreen());
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        // Called without a path, this leaves RootRoute alone on the stack, with the tabs on their
        // first tab.
        m_router->start();
    }
    void cleanup() {
        // The router is destroyed before the deferred work is finished, so any work its pages
        // queued while being torn down runs inside this test, not in the next one.
        m_router.reset();
        test_support::finishDeferredWork();
    }

    // The root page carries a tabs router with five tabs. Only the active tab's page exists at
    // start, and a lone root page can neither be popped nor report that it can.
    void startsOnRootWithFirstTab() {
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
        RoutePage* root = m_router->topPage();
        QCOMPARE(root->path(), QStringLiteral("/"));
        auto* tabs = qobject_cast<TabsRouter*>(root->nestedRouter());
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->activeIndex(), 0);
        QCOMPARE(tabs->activePage()->routeName(), QStringLiteral("MainRoute"));
        // Tab 1 has no page until it is first shown.
        QVERIFY(!tabs->pageAt(1));
        QVERIFY(!m_router->canPop());
        QVERIFY(!m_router->pop());
        QCOMPARE(m_router->depth(), 1);
    }

    void pushCompletesWithPoppedValue() {
        QCoro::Task<QVariant> task = m_router->push(LoginRoute());
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "LoginRoute"}));
        // The task stays pending while the page is on the stack, and pop(42) completes it with 42.
        QVERIFY(!task.isReady());
        QVERIFY(m_router->canPop());
        QVERIFY(m_router->pop(42));
        QCOMPARE(awaitTask(task).toInt(), 42);
        QCOMPARE(m_router->depth(), 1);
    }

    void removedPageCompletesEmpty() {
        QCoro::Task<QVariant> login = m_router->push(LoginRoute());
        QCoro::Task<QVariant> offices = m_router->push(OfficesRoute());
        // Pages taken off by popUntilRoot complete their tasks with an invalid QVariant instead of
        // leaving them pending.
        m_router->popUntilRoot();
        QVERIFY(!awaitTask(login).isValid());
        QVERIFY(!awaitTask(offices).isValid());
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
    }

    // Each row gives a path and either the NavigationError kind it must fail with, or the page it
    // opens with that page's argument text and its first nested page.
    void byPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error"); // -1: none
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("args");   // text form of the top page's arguments
        QTest::addColumn<QString>("nested"); // first page inside the opened page
        using K = NavigationError::Kind;
        QTest::newRow("no arguments") << "/login-route" << -1 << "LoginRoute" << "" << "";
        QTest::newRow("explicit path") << "/l_k_dms_screen" << -1 << "LKDmsRoute" << "" << "";
        QTest::newRow("default arguments") << "/product-travel-dates-route" << -1 << "ProductTravelDatesRoute"
                                           << "ProductTravelDatesRouteArgs{key: null, isDraft: false}" << "";
        // Path segments are not a uniform transform of route names: "/enter-to-dm-sRoute" opens
        // EnterToDMSRoute, while the tidier "/enter-to-dms-route" is unknown.
        QTest::newRow("kept capital") << "/enter-to-dm-sRoute" << -1 << "EnterToDMSRoute"
                                      << "EnterToDMSRouteArgs{key: null, policy: null, birthday: null}" << "";
        QTest::newRow("mortgage flow") << "/mortgage_flow" << -1 << "MortgageFlowWrapperRoute"
                                       << "MortgageFlowWrapperRouteArgs{draftId: null, key: null}" << "MortageCalculatorRoute";
        QTest::newRow("bonus-malus flow") << "/kbm_flow_wrapper" << -1 << "KBMFlowWrapperRoute" << ""
                                          << "PreviousKBMRequestsListRoute";
        // A child path under its flow opens the flow wrapper with that child as the flow's only
        // page. The same child path used at top level is unknown.
        QTest::newRow("flow child") << "/kbm_flow_wrapper/k-bm-request-success-route" << -1 << "KBMFlowWrapperRoute"
                                    << "" << "KBMRequestSuccessRoute";
        // Unlike push(StoreRoute()), which only switches tabs, a tab path pushes a second
        // RootRoute whose active tab is that tab. The path "/" pushes one on its first tab.
        QTest::newRow("tab") << "/store-route" << -1 << "RootRoute" << "" << "StoreRoute";
        QTest::newRow("root") << "/" << -1 << "RootRoute" << "" << "MainRoute";
        // The query part plays no part in matching and adds no arguments.
        QTest::newRow("query ignored") << "/login-route?from=link" << -1 << "LoginRoute" << "" << "";
        // Routes whose arguments have fields without defaults cannot open from a bare path, while
        // rows such as "default arguments" show defaults as null or false.
        QTest::newRow("required arguments") << "/o-sa-go-timeline-route" << int(K::argumentsRequired) << "" << "" << "";
        QTest::newRow("required user id") << "/profile-details-route" << int(K::argumentsRequired) << "" << "" << "";
        QTest::newRow("required flow child") << "/kbm_flow_wrapper/k-bm-request-details-bloc-provider-route"
                                             << int(K::argumentsRequired) << "" << "" << "";
        QTest::newRow("unknown") << "/no-such-route" << int(K::unknownPath) << "" << "" << "";
        QTest::newRow("not the derived form") << "/enter-to-dms-route" << int(K::unknownPath) << "" << "" << "";
        QTest::newRow("child path at top level") << "/k-bm-request-success-route" << int(K::unknownPath) << "" << "" << "";
        // An empty path is unknown rather than the root.
        QTest::newRow("empty") << "" << int(K::unknownPath) << "" << "" << "";
    }
    // A failing path leaves the stack untouched and reports through the task. A working one adds
    // exactly one page above the root, and that page's pop completes the task.
    void byPath() {
        QFETCH(QString, path);
        QFETCH(int, error);
        QFETCH(QString, top);
        QFETCH(QString, args);
        QFETCH(QString, nested);
        QCoro::Task<QVariant> task = m_router->pushPath(path);
        if (error >= 0) {
            // The error is known at once: the task is already complete before any event loop runs.
            QVERIFY(task.isReady());
            try {
                awaitTask(task);
                QFAIL("no error");
            } catch (const NavigationError& e) {
                QCOMPARE(int(e.kind()), error);
            }
            QCOMPARE(names(*m_router), QStringList{"RootRoute"}); // nothing changed
            return;
        }
        QCOMPARE(m_router->depth(), 2);
        RoutePage* page = m_router->topPage();
        QCOMPARE(page->routeName(), top);
        QCOMPARE(page->route().argsText(), args);
        // The kind of nested router decides what "nested" means. For a stack, the whole stack must
        // be exactly that one page; for tabs, it is the active tab; with no nested router, nested
        // must be empty.
        if (auto* stack = qobject_cast<StackRouter*>(page->nestedRouter())) {
            QCOMPARE(names(*stack), QStringList{nested});
        } else if (auto* tabs = qobject_cast<TabsRouter*>(page->nestedRouter())) {
            QCOMPARE(tabs->activePage()->routeName(), nested);
        } else {
            QVERIFY(nested.isEmpty());
        }
        m_router->pop(QStringLiteral("done"));
        QCOMPARE(awaitTask(task).toString(), QStringLiteral("done"));
    }

    // A flow with one page hands pop and can-pop to the router above.
    void popBubblesToParent() {
        // The flow starts with one page, yet its router reports canPop. pop(7) closes the flow
        // page in the root router and completes the flow's push with 7.
        QCoro::Task<QVariant> flow = m_router->push(KBMFlowWrapperRoute());
        auto* nested = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
        QVERIFY(nested);
        QCOMPARE(nested->depth(), 1);
        QVERIFY(nested->canPop());
        QVERIFY(nested->pop(7));
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
        QCOMPARE(awaitTask(flow).toInt(), 7);
    }

    // popTop acts on the innermost router. While the flow holds two pages it pops inside the flow;
    // with one flow page left, it pops the flow page itself from the root.
    void popTopPopsInnermost() {
        (void)m_router->push(KBMFlowWrapperRoute());
        auto* nested = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
        (void)nested->push(KBMRequestSuccessRoute());
        QCOMPARE(nested->depth(), 2);
        // Once the flow has a second page, the flow's stack becomes the innermost router.
        QCOMPARE(m_router->topMostRouter(), nested);
        QVERIFY(m_router->popTop());
        QCOMPARE(nested->depth(), 1);
        QCOMPARE(m_router->depth(), 2);
        QVERIFY(m_router->popTop()); // one page left in the flow: the flow closes
        QCOMPARE(m_router->depth(), 1);
    }

    // Whether a router can go back is a value that notifies: on a change of its own stack, and,
    // for a router with one page or none (a flow, the tabs), on a change of the stack above it.
    void canGoBackNotifies_data() {
        // For "flow" rows the flow wrapper becomes the root's only page, so the root cannot pop
        // and the flow starts with one page.
        QTest::addColumn<QString>("first");   // the root's only page: "tabs" (the root page) or "flow"
        QTest::addColumn<QString>("watched"); // "root", "tabs" or "flow"
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("values"); // after each step
        // The root keeps canGoBack true from its first push until it is back to one page, so two
        // pushes and two pops give only two changes.
        QTest::newRow("the root's own stack") << "tabs" << "root" << QStringList{"push root", "push root", "pop root", "pop root"}
                                              << QList<bool>{true, true, true, false};
        QTest::newRow("tabs follow the root") << "tabs" << "tabs" << QStringList{"push root", "push root", "pop root", "pop root"}
                                              << QList<bool>{true, true, true, false};
        QTest::newRow("a flow of one page follows the root") << "flow" << "flow" << QStringList{"push root", "pop root"}
                                                             << QList<bool>{true, false};
        QTest::newRow("a flow's own stack") << "flow" << "flow" << QStringList{"push flow", "pop flow"} << QList<bool>{true, false};
        // With two pages of its own, the flow can go back whatever the root does, and the root's
        // push and pop cause no signal.
        QTest::newRow("a flow of two pages, whatever the root does")
            << "flow" << "flow" << QStringList{"push flow", "push root", "pop root", "pop flow"} << QList<bool>{true, true, true, false};
        // The root does not follow its nested flow: pushes and pops inside the flow never change
        // the root's value.
        QTest::newRow("the root, whatever its flow does") << "flow" << "root" << QStringList{"push flow", "pop flow"}
                                                          << QList<bool>{false, false};
    }
    void canGoBackNotifies() {
        QFETCH(QString, first);
        QFETCH(QString, watched);
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, values);
        // replaceAll swaps the whole stack, root page included, for the flow wrapper, keeping
        // depth at 1.
        if (first == QLatin1String("flow")) (void)m_router->replaceAll(KBMFlowWrapperRoute());
        QCOMPARE(m_router->depth(), 1);
        RouterBase* nested = m_router->topPage()->nestedRouter();
        auto* flow = qobject_cast<StackRouter*>(nested);
        // In "tabs" rows, flow is null because the nested router is a TabsRouter. Those rows use
        // only root steps, so flow is never dereferenced.
        RouterBase* router = watched == QLatin1String("root") ? m_router.get() : nested;
        QVERIFY(router);
        QCOMPARE(router->property("canGoBack").toBool(), false);
        QSignalSpy changed(router, &RouterBase::canGoBackChanged);
        bool last = false;
        int changes = 0;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step == QLatin1String("push root")) (void)m_router->push(LoginRoute());
            else if (step == QLatin1String("pop root")) QVERIFY(m_router->pop());
            else if (step == QLatin1String("push flow")) (void)flow->push(KBMRequestSuccessRoute());
            else if (step == QLatin1String("pop flow")) QVERIFY(flow->pop());
            // The expected signal count grows only when a step's expected value differs from the
            // previous one, starting from the false checked before the spy. For example, true,
            // true, true, false expects 2 signals, so a signal on a step that leaves the value
            // unchanged fails.
            changes += values[i] != last;
            last = values[i];
            QVERIFY2(router->property("canGoBack").toBool() == values[i], qPrintable(step));
            QCOMPARE(router->canPop(), values[i]);
            QVERIFY2(changed.size() == changes, qPrintable(step)); // told once per change, never else
        }
    }

    // A router follows its parent only while both live: one that outlives its parent can no longer
    // go back (and is told so), and one that goes first is no longer told anything.
    void canGoBackOutlivesEitherRouter() {
        // The routers are built directly with empty entry lists, and the second constructor
        // argument names the parent they follow.
        const QUrl plain = test_support::standInScreenUrl();
        auto parent = std::make_unique<StackRouter>(QList<RouteEntry>{});
        (void)parent->pushScreen(plain);
        (void)parent->pushScreen(plain);
        auto child = std::make_unique<StackRouter>(QList<RouteEntry>{}, parent.get());
        auto second = std::make_unique<StackRouter>(QList<RouteEntry>{}, parent.get());
        QVERIFY(child->property("canGoBack").toBool());
        QVERIFY(second->property("canGoBack").toBool());
        // Destroying second before the parent changes checks that the parent stops notifying a
        // router that is gone. The pop then leaves the parent one page, so child turns false.
        second.reset();
        QVERIFY(parent->pop());
        QVERIFY(!child->property("canGoBack").toBool());
        (void)parent->pushScreen(plain);
        QVERIFY(child->property("canGoBack").toBool());
        QSignalSpy changed(child.get(), &RouterBase::canGoBackChanged);
        // Destroying a parent that can pop tells the child exactly once, and the child then reads
        // false on both the property and canPop.
        parent.reset();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!child->property("canGoBack").toBool());
        QVERIFY(!child->canPop());
    }

    void popUntilVariants() {
        (void)m_router->push(LoginRoute());
        (void)m_router->push(OfficesRoute());
        (void)m_router->push(ClinicsRoute());
        // The named page stays on the stack, and only the pages above it are popped.
        m_router->popUntilRouteWithName("LoginRoute");
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "LoginRoute"}));
        (void)m_router->push(OfficesRoute());
        // The app's predicate: the root route or the first route.
        m_router->popUntil([](const RoutePage& p) { return p.routeName() == RootRoute::name; });
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
        (void)m_router->push(OfficesRoute());
        // A name that is not on the stack still pops everything above the root, and the root page
        // stays.
        m_router->popUntilRouteWithName("NotOnTheStack");
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
    }

    void removeWhereKeepsOnePage() {
        (void)m_router->push(LoginRoute());
        QCoro::Task<QVariant> offices = m_router->push(OfficesRoute());
        (void)m_router->push(LoginRoute());
        // Every matching page is removed, wherever it sits in the stack, and the result says
        // whether any page was removed.
        QVERIFY(m_router->removeWhere([](const RoutePage& p) { return p.routeName() == "LoginRoute"; }));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "OfficesRoute"}));
        QVERIFY(!m_router->removeWhere([](const RoutePage& p) { return p.routeName() == "LoginRoute"; }));
        // A predicate matching every page still leaves the root page, and removed pages complete
        // their tasks empty.
        QVERIFY(m_router->removeWhere([](const RoutePage&) { return true; }));
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
        QVERIFY(!awaitTask(offices).isValid());
    }

    void replaceVariants() {
        QCoro::Task<QVariant> login = m_router->push(LoginRoute());
        // replace completes the replaced page's task with an invalid QVariant.
        QCoro::Task<QVariant> recovery = m_router->replace(RecoveryPasswordRoute());
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "RecoveryPasswordRoute"}));
        QVERIFY(!awaitTask(login).isValid());

        // popAndPush completes the popped page's task with the given value, here "left".
        QCoro::Task<QVariant> offices = m_router->popAndPush(OfficesRoute(), QStringLiteral("left"));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "OfficesRoute"}));
        QCOMPARE(awaitTask(recovery).toString(), QStringLiteral("left"));

        (void)m_router->replaceAll(PolicyAcceptedRoute());
        QCOMPARE(names(*m_router), QStringList{"PolicyAcceptedRoute"});
        QVERIFY(m_router->topPage()->fullscreenDialog());
        QVERIFY(!awaitTask(offices).isValid());
        (void)m_router->replaceAll(RootRoute());
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
    }

    // A failed check changes nothing: the top page is not popped for a push that cannot be made.
    void popAndPushChecksFirst() {
        (void)m_router->push(LoginRoute());
        // A route built from a name alone has no arguments, so the required-arguments check fails
        // before LoginRoute would be popped.
        QCoro::Task<QVariant> task = m_router->popAndPush(PageRouteInfo(OSAGOTimelineRoute::name));
        QVERIFY_THROWS_EXCEPTION(NavigationError, awaitTask(task));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "LoginRoute"}));
    }

    // Tab pages are kept while other tabs are shown. shownAgain fires only when a tab that already
    // exists is shown again, not when it is first built and not when the already active tab is
    // selected again.
    void tabs() {
        auto* tabs = qobject_cast<TabsRouter*>(m_router->topPage()->nestedRouter());
        RoutePage* main = tabs->activePage();
        QSignalSpy mainShownAgain(main, &RoutePage::shownAgain);
        tabs->setActiveIndex(3);
        QCOMPARE(tabs->activePage()->routeName(), QStringLiteral("SupportRoute"));
        RoutePage* support = tabs->activePage();
        QSignalSpy supportShownAgain(support, &RoutePage::shownAgain);
        QCOMPARE(supportShownAgain.size(), 0); // first built, not shown again
        tabs->setActiveIndex(0);
        QCOMPARE(tabs->activePage(), main); // kept while other tabs were shown
        QCOMPARE(mainShownAgain.size(), 1);
        tabs->setActiveIndex(0); // the tab already shown
        QCOMPARE(mainShownAgain.size(), 1);
        tabs->setActiveIndex(3);
        QCOMPARE(tabs->activePage(), support);
        QCOMPARE(supportShownAgain.size(), 1);
        QCOMPARE(mainShownAgain.size(), 1);
        // Index 9 is outside the five tabs, so the active index stays 3.
        tabs->setActiveIndex(9);
        QCOMPARE(tabs->activeIndex(), 3);

        // Pushing a tab route switches the tab.
        QCoro::Task<QVariant> store = m_router->push(StoreRoute());
        // Pushing a tab route completes at once and adds no page to the root stack; StoreRoute is
        // tab 1.
        QVERIFY(store.isReady());
        QCOMPARE(tabs->activeIndex(), 1);
        QCOMPARE(m_router->depth(), 1);

        // A tab has no stack: pop goes to the root router, which has nothing to pop, and pushes
        // made from a tab's screen land on the root router.
        QVERIFY(!tabs->canPop());
        QVERIFY(!tabs->pop());
        QCOMPARE(tabs->nearestStackRouter(), m_router.get());
        // The tab page's own router forwards the push to its nearest stack router, so OfficesRoute
        // lands on the root stack.
        QVERIFY(tabs->activePage()->router()->pushNamed("OfficesRoute"));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "OfficesRoute"}));
        m_router->pop();
        (void)m_router->push(LoginRoute());
        (void)m_router->push(RootRoute());
        auto* secondTabs = qobject_cast<TabsRouter*>(m_router->topPage()->nestedRouter());
        QVERIFY(secondTabs->canPop());
        QVERIFY(secondTabs->pop());
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "LoginRoute"}));
    }

    void bareScreen() {
        const QUrl sos(QStringLiteral("qrc:/Marlevo/features/home/presentation/SosScreen.qml"));
        // pushScreen opens a component URL with no route name, and the builder's map becomes the
        // page's properties.
        QCoro::Task<QVariant> task = m_router->pushScreen(sos, [](PageBuildContext&) {
            return QVariantMap{{"title", "x"}};
        });
        RoutePage* page = m_router->topPage();
        QVERIFY(!page->isNamed());
        QCOMPARE(page->routeName(), QString());
        // Without a route name, the display name is built from the component file's base name.
        QCOMPARE(page->displayName(), QStringLiteral("unnamed page (SosScreen)"));
        QCOMPARE(page->component(), sos);
        QCOMPARE(page->properties().value("title").toString(), QStringLiteral("x"));
        m_router->pop(3);
        QCOMPARE(awaitTask(task).toInt(), 3);
    }

    // One observer set on the root router also receives events from the flow's nested router.
    // Closing the flow reports only the wrapper's pop, not a pop of the flow's inner page.
    void observersSeeEveryChange() {
        auto recorder = std::make_shared<RecordingObserver>();
        m_router->setObservers({recorder});
        (void)m_router->push(LoginRoute());
        (void)m_router->replace(OfficesRoute());
        (void)m_router->push(KBMFlowWrapperRoute()); // the flow's router reports to the root's observers
        // Each pop removes one root page: first the flow wrapper, whose flow holds one page, then
        // OfficesRoute.
        m_router->pop();
        m_router->pop();
        auto* tabs = qobject_cast<TabsRouter*>(m_router->topPage()->nestedRouter());
        // Tab 4 is MoreRoute.
        tabs->setActiveIndex(4);
        (void)m_router->push(LoginRoute());
        m_router->removeWhere([](const RoutePage& p) { return p.routeName() == "LoginRoute"; });
        QCOMPARE(recorder->calls, (QStringList{
                                      "push LoginRoute over RootRoute",
                                      "replace LoginRoute by OfficesRoute",
                                      "push KBMFlowWrapperRoute over OfficesRoute",
                                      "push PreviousKBMRequestsListRoute over nothing",
                                      "pop KBMFlowWrapperRoute",
                                      "pop OfficesRoute",
                                      "tab MoreRoute",
                                      "push LoginRoute over RootRoute",
                                      "remove LoginRoute",
                                  }));
    }

    void routeLoggerOnlyWithDebugTools() {
        TalkerService talker;
        // Echo is turned off so the logger's lines stay in the talker's messages without reaching
        // stderr; init comes after the settings.
        talker.setEchoToStderr(false);
        talker.init();
        // Without debug tools, no observers are returned; with them, exactly one route logger.
        QVERIFY(navigatorObservers(false, talker).isEmpty());
        const auto observers = navigatorObservers(true, talker);
        QCOMPARE(observers.size(), 1);
        m_router->setObservers(observers);
        (void)m_router->push(ProfileDetailsRoute({.userId = QStringLiteral("user-7781")}));
        m_router->pop();
        (void)m_router->push(MortgageFlowWrapperRoute({.draftId = QStringLiteral("draft-5531")}));
        m_router->pop();
        const QStringList logged = talker.messages();
        QVERIFY(logged.contains("Open route named ProfileDetailsRoute"));
        QVERIFY(logged.contains("Close route named ProfileDetailsRoute"));
        // For a flow wrapper, the logged open is the flow's first page, MortageCalculatorRoute.
        QVERIFY(logged.contains("Open route named MortageCalculatorRoute"));
        // Arguments hold personal data: never logged.
        for (const QString& line : logged) {
            // No logged line may contain an argument value or the "Args" text that argsText
            // prints.
            QVERIFY2(!line.contains("user-7781") && !line.contains("draft-5531") && !line.contains("Args"),
                     qPrintable(line));
        }
    }

    // QML entry points report failures instead of throwing into the engine.
    void qmlPushes() {
        // The named and path calls return false and emit navigationFailed with the path or name
        // and a non-empty message, both for missing arguments and for unknown names or paths.
        QSignalSpy failed(m_router.get(), &RouterBase::navigationFailed);
        QVERIFY(!m_router->pushNamed("OSAGOTimelineRoute"));
        QVERIFY(!m_router->pushNamed("NoSuchRoute"));
        QVERIFY(!m_router->navigatePath("/nope"));
        QCOMPARE(failed.count(), 3);
        QCOMPARE(failed.at(2).at(0).toString(), QStringLiteral("/nope"));
        QVERIFY(!failed.at(2).at(1).toString().isEmpty());
        QCOMPARE(m_router->depth(), 1);

        QJSEngine engine;
        // CppOwnership keeps the JS engine's garbage collector from deleting a router that
        // m_router owns.
        QJSEngine::setObjectOwnership(m_router.get(), QJSEngine::CppOwnership);
        engine.globalObject().setProperty("router", engine.newQObject(m_router.get()));
        // The callback stores the popped value in a JS global; QTRY_COMPARE lets that value arrive
        // after pop returns.
        QJSValue onResult = engine.evaluate("(function (v) { got = v; })");
        QVERIFY(m_router->pushNamed("OSAGOTimelineRoute", {{"index", 1}}, onResult));
        // The map fills the named fields of the route's arguments, and an unset field shows as
        // null.
        QCOMPARE(m_router->topPage()->route().argsText(), QStringLiteral("OSAGOTimelineRouteArgs{key: null, index: 1}"));
        QVERIFY(m_router->pop(QStringLiteral("picked")));
        QTRY_COMPARE(engine.globalObject().property("got").toString(), QStringLiteral("picked"));

        // These calls step through path push, replace, popAndPush, remove and replaceAll by name,
        // each returning true on success.
        QVERIFY(m_router->navigatePath("/offices-route"));
        QVERIFY(m_router->replaceNamed("ClinicsRoute"));
        QVERIFY(m_router->popAndPushNamed("LoginRoute"));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "LoginRoute"}));
        QVERIFY(m_router->removeNamed("LoginRoute"));
        QVERIFY(m_router->replaceAllNamed("LoginRoute"));
        QCOMPARE(names(*m_router), QStringList{"LoginRoute"});
    }

    // A second tap on the same button, while the page the first opened is showing, opens nothing.
    void secondTapOpensNoSecondPage_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("path");
        QTest::newRow("by name") << "OSAGOTimelineRoute" << QVariantMap{{"index", 1}} << QString();
        QTest::newRow("by path") << QString() << QVariantMap() << "/offices-route";
    }
    // A call that would open the page already on top, with equal arguments, returns false and adds
    // nothing. After that page is popped, the same call works again, and a different route or
    // different arguments always open.
    void secondTapOpensNoSecondPage() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);
        QFETCH(QString, path);
        // Captures the fetched row by reference, so each tap repeats exactly the same call.
        auto tap = [&] { return path.isEmpty() ? m_router->pushNamed(route, args) : m_router->navigatePath(path); };
        QVERIFY(tap());
        QVERIFY(!tap());
        QCOMPARE(m_router->depth(), 2);
        // Once that page is closed, the same tap opens it again at once.
        QVERIFY(m_router->pop());
        QVERIFY(tap());
        QCOMPARE(m_router->depth(), 2);
        // Another page, or the same one with other arguments, is no second tap.
        QVERIFY(m_router->pushNamed("LoginRoute"));
        QCOMPARE(m_router->depth(), 3);
        // A path carries no arguments, so the other-arguments case applies only to the by-name
        // row.
        if (!path.isEmpty()) return;
        QVERIFY(m_router->pushNamed(route, QVariantMap{{"index", 2}}));
        QCOMPARE(m_router->depth(), 4);
    }

    // A start path that needs arguments falls back to the root alone, while a valid one starts
    // with that page as the only page, with no RootRoute beneath it.
    void startPathFallsBackToRoot() {
        AppAutoRouter router(m_screens.get());
        router.start(QStringLiteral("/o-sa-go-timeline-route"));
        QCOMPARE(names(router), QStringList{"RootRoute"});
        AppAutoRouter linked(m_screens.get());
        linked.start(QStringLiteral("/l_k_dms_screen"));
        QCOMPARE(names(linked), QStringList{"LKDmsRoute"});
    }
};

// Runs the tests with a QCoreApplication and no GUI; the moc include supplies the Q_OBJECT code
// for this class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRouterNavigation)
#include "tst_router_navigation.moc"

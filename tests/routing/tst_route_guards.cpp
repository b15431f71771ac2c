/*
 * Tests route guards, the asynchronous hooks a StackRouter consults before opening a page; a guard
 * may proceed, abort or redirect. Each test starts from a fresh AppAutoRouter built in init over
 * the app's screen registry. In that registry, pages whose setup needs the app's holders are
 * replaced by test_support screens, so only the guards are exercised. Fake draft holders go into
 * the service locator only when a row wants them, which lets a guard see either a draft or no
 * holder. The country-selection and mortgage draft guards run through the app's route table.
 * asyncGuard and redirectLoopFails build small two-route routers to check late answers, aborts, a
 * router deleted mid-decision and redirect loops.
 */
#include "foundation/routing/app_auto_router.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/map/map_routes.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/product/product_routes.h"
#include "foundation/routing/root_route.h"
#include "features/mortgage/draft_redirection_guard.h"
#include "features/mortgage/mortgage_router.h"
#include "features/product/product_country_selection_guard.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "tests/support/answer_later.h"
#include "tests/support/await_task.h"
#include "tests/support/deferred_work.h"
#include "tests/support/stand_in_screen.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>
#include <QtTest>

namespace {
// Answers currentDraftInRussia from inRussia and counts calls to updateCurrentDraftIfInRussian, so
// a test can tell whether and how often the guard asked for the update.
class FakeProductDrafts : public IProductDraftRouting {
public:
    bool inRussia = false;
    int russiaUpdates = 0;
    bool currentDraftInRussia() const override { return inRussia; }
    void updateCurrentDraftIfInRussian() override { ++russiaUpdates; }
};

// Returns the configured calculation flag and last form page; an empty lastPage means the draft
// records no page.
class FakeMortgageDrafts : public IMortgageDraftRouting {
public:
    bool hasCalculation = false;
    std::optional<MortgageFormPages> lastPage;
    bool currentDraftHasCalculation() const override { return hasCalculation; }
    std::optional<MortgageFormPages> currentDraftLastPage() const override { return lastPage; }
};

// Decides after a timer: the router must cope with guards that answer later.
class DelayedGuard : public RouteGuard {
public:
    // Read only when the timer fires, not when onNavigation starts, so the value that counts is
    // the one set when the answer is given.
    GuardDecision decision;
    // Counts every navigation the guard was asked about, including one whose router is deleted
    // before the answer.
    int calls = 0;
    QCoro::Task<GuardDecision> onNavigation(NavigationRequest) override {
        ++calls;
        // The timer lives in the coroutine frame, so it survives the suspension at co_await; the
        // 10 ms single shot makes the answer arrive after push has returned.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        co_await qCoro(timer).waitForTimeout();
        co_return decision;
    }
};

// Always redirects to OfficesRoute. When placed on OfficesRoute itself, each redirect meets this
// guard again, which redirectLoopFails uses to force a loop.
class RedirectingGuard : public RouteGuard {
public:
    QCoro::Task<GuardDecision> onNavigation(NavigationRequest) override {
        co_await test_support::answerLater();
        co_return GuardDecision::redirect(OfficesRoute());
    }
};

// Lists the route names of the router's pages in the order pages() gives them, root first as the
// tests expect, so a whole stack can be compared in one QCOMPARE.
QStringList names(const StackRouter& router) {
    QStringList out;
    for (RoutePage* p : router.pages()) out << p->routeName();
    return out;
}
} // namespace

// Lets std::optional<MortgageFormPages> serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<MortgageFormPages>)

class TestRouteGuards : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenRegistry> m_screens;
    // Destroyed in cleanup before the locator is reset; it reads screens from m_screens, which
    // must outlive it.
    std::unique_ptr<AppAutoRouter> m_router;
    // Shared pointers let the same fake be registered as a locator singleton while the test keeps
    // changing its fields.
    std::shared_ptr<FakeProductDrafts> m_productDrafts;
    std::shared_ptr<FakeMortgageDrafts> m_mortgageDrafts;

private slots:
    // Runs before every test. It clears the locator so no holder from an earlier test is seen,
    // registers the app's screens, and then overrides pages whose own setup needs app holders.
    // Finally it starts a router, whose stack every comparison below expects to begin with
    // RootRoute.
    void init() {
        locator().reset();
        m_productDrafts = std::make_shared<FakeProductDrafts>();
        m_mortgageDrafts = std::make_shared<FakeMortgageDrafts>();
        m_screens = std::make_unique<ScreenRegistry>();
        // The overrides below come after this call so they take the place of the app's own
        // bindings for those names.
        registerAppScreens(*m_screens);
        // Guards only: the login page itself needs the app's account holders.
        m_screens->registerScreen(LoginRoute::name, test_support::standInScreen());
        // And the mortgage flow's pages need the app's mortgage holders.
        m_screens->registerScreen(MortgageFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage());
        for (const QString& name : {MortageCalculatorRoute::name, MortageCalculatorContactInfoRoute::name,
                                    MortageCalculatorSuccessRoute::name, MortgageApplicationRoute::name,
                                    PolicyholderFormRoute::name, RegistrationDataRoute::name, InsuranceObjectDataRoute::name,
                                    MortgagePersonalInfoRoute::name, ContactDataRoute::name, CheckDataRoute::name})
            m_screens->registerScreen(name, test_support::standInScreen());
        // The travel steps' pages need the app's travel holders; the guards are what is tested here.
        m_screens->registerScreen(ProductCountrySelectionRoute::name, test_support::standInScreen());
        m_screens->registerScreen(ProductTravelDatesRoute::name, test_support::standInScreen());
        // m_screens must stay alive as long as the router.
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        m_router->start();
    }
    // The router is reset before the locator, and deferred work runs last so nothing queued for
    // the gone router carries over into the next test.
    void cleanup() {
        m_router.reset();
        locator().reset();
        test_support::finishDeferredWork();
    }

    // With no product draft holder registered, or with a trip abroad, the guard lets the push
    // through. Only a draft within Russia redirects to the dates step and asks the holder once to
    // update the draft.
    void countrySelection_data() {
        QTest::addColumn<bool>("holderRegistered");
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("updates");
        QTest::newRow("no travel draft holder") << false << true << "ProductCountrySelectionRoute" << 0;
        QTest::newRow("trip abroad") << true << false << "ProductCountrySelectionRoute" << 0;
        QTest::newRow("trip within Russia") << true << true << "ProductTravelDatesRoute" << 1;
    }
    void countrySelection() {
        QFETCH(bool, holderRegistered);
        QFETCH(bool, inRussia);
        QFETCH(QString, opened);
        QFETCH(int, updates);
        m_productDrafts->inRussia = inRussia;
        // Without this registration the guard finds no draft holder and must proceed to the
        // countries step.
        if (holderRegistered) locator().registerSingleton<IProductDraftRouting>(m_productDrafts);

        // The task is kept and awaited only at the end, while the stack is checked right away, so
        // this guard's decision must already be applied when push returns.
        QCoro::Task<QVariant> task = m_router->push(ProductCountrySelectionRoute({.isDraft = true}));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", opened}));
        QCOMPARE(m_productDrafts->russiaUpdates, updates);
        if (opened == ProductTravelDatesRoute::name) {
            // The dates step opens as a new step of the purchase, whatever the countries step was asked for.
            QCOMPARE(m_router->topPage()->route().argsText(), QStringLiteral("ProductTravelDatesRouteArgs{key: null, isDraft: false}"));
        }
        // The push completes with what the page that opened pops with.
        m_router->pop(11);
        // The task finishes only after the pop, with the popped value 11, whether the open page is
        // the requested one or the redirect target.
        QCOMPARE(awaitTask(task).toInt(), 11);
    }

    // Runs the guard directly, without a router, to check its decision alone: a draft within
    // Russia yields a redirect to ProductTravelDatesRoute and one update call.
    void countrySelectionGuardAlone() {
        FakeProductDrafts drafts;
        drafts.inRussia = true;
        // The factory captures drafts by reference, so the guard must be used only while drafts is
        // in scope, as it is here.
        ProductCountrySelectionGuard guard([&drafts] { return &drafts; });
        QCoro::Task<GuardDecision> task = guard.onNavigation({});
        const GuardDecision d = awaitTask(task);
        QCOMPARE(d.kind, GuardDecision::Kind::redirect);
        QCOMPARE(d.redirectTo->routeName(), QStringLiteral("ProductTravelDatesRoute"));
        QCOMPARE(drafts.russiaUpdates, 1);
    }

    // The mortgage flow's first page depends on the current draft. With no holder, no calculation,
    // no last page, or the calculator as last page, the flow opens on the calculator with default
    // arguments. Otherwise it opens on the page matching lastPage. args is that page's expected
    // argsText, empty for pages without arguments, and every reopened page prints isDraft false.
    void draftRedirection_data() {
        QTest::addColumn<bool>("holderRegistered");
        QTest::addColumn<bool>("hasCalculation");
        QTest::addColumn<std::optional<MortgageFormPages>>("lastPage");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("args");
        using P = MortgageFormPages;
        const std::optional<P> none;
        // Even a draft that names checkData as its last page is ignored when no holder is
        // registered.
        QTest::newRow("no holder") << false << true << std::optional<P>(P::checkData) << "MortageCalculatorRoute"
                                      << "MortageCalculatorRouteArgs{isDraft: false, key: null}";
        QTest::newRow("no calculation") << true << false << std::optional<P>(P::checkData) << "MortageCalculatorRoute"
                                      << "MortageCalculatorRouteArgs{isDraft: false, key: null}";
        QTest::newRow("no last page") << true << true << none << "MortageCalculatorRoute"
                                      << "MortageCalculatorRouteArgs{isDraft: false, key: null}";
        QTest::newRow("last page calculator") << true << true << std::optional<P>(P::calculator) << "MortageCalculatorRoute"
                                      << "MortageCalculatorRouteArgs{isDraft: false, key: null}";
        QTest::newRow("contact info") << true << true << std::optional<P>(P::calculatorContactInfo)
                                      << "MortageCalculatorContactInfoRoute"
                                      << "MortageCalculatorContactInfoRouteArgs{forcedNoOnlineDrawup: false, key: null}";
        QTest::newRow("application") << true << true << std::optional<P>(P::application) << "MortgageApplicationRoute" << "";
        QTest::newRow("policyholder form") << true << true << std::optional<P>(P::policyholderForm) << "PolicyholderFormRoute" << "";
        QTest::newRow("registration data") << true << true << std::optional<P>(P::registrationData) << "RegistrationDataRoute"
                                           << "RegistrationDataRouteArgs{isDraft: false, key: null}";
        QTest::newRow("insurance object") << true << true << std::optional<P>(P::insuranceObjectData) << "InsuranceObjectDataRoute"
                                          << "InsuranceObjectDataRouteArgs{isDraft: false, key: null}";
        QTest::newRow("personal info") << true << true << std::optional<P>(P::personalInfo) << "MortgagePersonalInfoRoute"
                                       << "MortgagePersonalInfoRouteArgs{key: null, isDraft: false}";
        QTest::newRow("contact data") << true << true << std::optional<P>(P::contactData) << "ContactDataRoute" << "";
        QTest::newRow("check data") << true << true << std::optional<P>(P::checkData) << "CheckDataRoute" << "";
    }
    void draftRedirection() {
        QFETCH(bool, holderRegistered);
        QFETCH(bool, hasCalculation);
        QFETCH(std::optional<MortgageFormPages>, lastPage);
        QFETCH(QString, first);
        QFETCH(QString, args);
        m_mortgageDrafts->hasCalculation = hasCalculation;
        m_mortgageDrafts->lastPage = lastPage;
        if (holderRegistered) locator().registerSingleton<IMortgageDraftRouting>(m_mortgageDrafts);

        (void)m_router->push(MortgageFlowWrapperRoute());
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "MortgageFlowWrapperRoute"}));
        // The wrapper's page hosts a nested router, and the flow's pages are on that router's
        // stack, not on the app router's.
        auto* flow = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
        QCOMPARE(names(*flow), QStringList{first});
        QCOMPARE(flow->topPage()->route().argsText(), args);
    }

    // Only the flow's first page reopens a draft: the calculator pushed later (from any page)
    // opens as asked, whatever the current draft says.
    void draftRedirectionOnlyForTheFirstPage_data() {
        QTest::addColumn<std::optional<MortgageFormPages>>("lastPage");
        using P = MortgageFormPages;
        QTest::newRow("check data") << std::optional<P>(P::checkData);
        QTest::newRow("personal info") << std::optional<P>(P::personalInfo);
        QTest::newRow("calculator") << std::optional<P>(P::calculator);
    }
    // before records whichever first page the guard chose, so only the second push is checked: the
    // calculator must land on top as asked.
    void draftRedirectionOnlyForTheFirstPage() {
        QFETCH(std::optional<MortgageFormPages>, lastPage);
        m_mortgageDrafts->hasCalculation = true;
        m_mortgageDrafts->lastPage = lastPage;
        locator().registerSingleton<IMortgageDraftRouting>(m_mortgageDrafts);
        (void)m_router->push(MortgageFlowWrapperRoute());
        auto* flow = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
        const QStringList before = names(*flow);
        (void)flow->push(MortageCalculatorRoute());
        QCOMPARE(names(*flow), before + QStringList{"MortageCalculatorRoute"});
    }

    // The flow's wrapper is built before the guard of its first page runs: the guard sees the
    // draft the wrapper made current.
    void wrapperRunsBeforeFirstPageGuard() {
        locator().registerSingleton<IMortgageDraftRouting>(m_mortgageDrafts);
        // Replaces the wrapper's binding with one whose build step marks the draft as calculated
        // with contactData as its last page whenever a draftId is given. The flow then opening on
        // ContactDataRoute proves the first page's guard ran after this build step.
        m_screens->registerScreen(MortgageFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage().component,
                                  [this](PageBuildContext& ctx) {
                                      if (ctx.args<MortgageFlowWrapperRouteArgs>().draftId) {
                                          m_mortgageDrafts->hasCalculation = true;
                                          m_mortgageDrafts->lastPage = MortgageFormPages::contactData;
                                      }
                                      // The build step adds no properties to the page.
                                      return QVariantMap{};
                                  });
        (void)m_router->push(MortgageFlowWrapperRoute({.draftId = QStringLiteral("d-1")}));
        auto* flow = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
        QCOMPARE(names(*flow), QStringList{"ContactDataRoute"});
    }

    // Uses its own router holding only RootRoute and a LoginRoute guarded by a DelayedGuard. It
    // checks three cases in turn: a late proceed, a late abort, and a router deleted while the
    // guard is still waiting.
    void asyncGuard() {
        auto guard = std::make_shared<DelayedGuard>();
        QList<RouteEntry> routes = {RouteEntry{.name = RootRoute::name}, RouteEntry{.name = LoginRoute::name}};
        routes[1].guards = {guard};
        // Gives the hand-made entries their paths before a router is built from them.
        assignRoutePaths(routes, true);
        StackRouter router(routes);
        router.setScreens(m_screens.get());
        (void)router.push(RootRoute());

        guard->decision = GuardDecision::proceed();
        QCoro::Task<QVariant> proceeded = router.push(LoginRoute());
        QCOMPARE(router.depth(), 1); // not yet decided
        // QTRY_COMPARE keeps the event loop running until the guard's timer fires and the page is
        // pushed, or until it times out.
        QTRY_COMPARE(router.depth(), 2);
        QCOMPARE(router.topPage()->routeName(), QStringLiteral("LoginRoute"));
        router.pop(5);
        // The popped value 5 completes the original push task.
        QCOMPARE(awaitTask(proceeded).toInt(), 5);

        guard->decision = GuardDecision::abort();
        QCoro::Task<QVariant> aborted = router.push(LoginRoute());
        // An aborted push completes with an invalid QVariant and leaves the stack at its root
        // page.
        QVERIFY(!awaitTask(aborted).isValid());
        QCOMPARE(router.depth(), 1);

        // The router went away while its guard was deciding: nothing happens, nothing crashes.
        auto* doomed = new StackRouter(routes);
        doomed->setScreens(m_screens.get());
        (void)doomed->push(RootRoute());
        guard->decision = GuardDecision::proceed();
        QCoro::Task<QVariant> orphan = doomed->push(LoginRoute());
        delete doomed;
        // The orphaned push still completes, with an invalid value, instead of pushing onto the
        // deleted router.
        QVERIFY(!awaitTask(orphan).isValid());
        // One call per push that reached the guard: proceed, abort and the orphan.
        QCOMPARE(guard->calls, 3);
    }

    // OfficesRoute's guard redirects back to OfficesRoute, so every redirect is guarded again. The
    // router must end the push with a redirectLoop error and leave only RootRoute on its stack.
    void redirectLoopFails() {
        QList<RouteEntry> routes = {RouteEntry{.name = RootRoute::name}, RouteEntry{.name = OfficesRoute::name}};
        routes[1].guards = {std::make_shared<RedirectingGuard>()};
        assignRoutePaths(routes, true);
        StackRouter router(routes);
        router.setScreens(m_screens.get());
        (void)router.push(RootRoute());
        QCoro::Task<QVariant> task = router.push(OfficesRoute());
        try {
            awaitTask(task);
            // Reached only if the task completes without an error, which fails the test.
            QFAIL("no error");
        } catch (const NavigationError& e) {
            QCOMPARE(e.kind(), NavigationError::Kind::redirectLoop);
        }
        QCOMPARE(router.depth(), 1);
    }
};

// Runs the slots without a GUI application; the moc include is needed for the Q_OBJECT classes
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRouteGuards)
#include "tst_route_guards.moc"

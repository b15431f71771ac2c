#include "foundation/routing/app_auto_router.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/kbm/kbm_routes.h"
#include "features/map/map_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "tests/support/await_task.h"
#include "tests/support/deferred_work.h"
#include "tests/support/stand_in_screen.h"

#include <QtTest>

namespace {
struct MarkState {
    QString tag;
    bool operator==(const MarkState&) const = default;
};
BOOST_DESCRIBE_STRUCT(MarkState, (), (tag))

// A page's state holder, tagged with the page that made it.
class MarkCubit : public Cubit<MarkState> {
    Q_OBJECT
public:
    explicit MarkCubit(QString tag) : Cubit(MarkState{std::move(tag)}) {}
};

// The flow-wide holder that a wrapper places around its pages.
class FlowCubit : public Cubit<MarkState> {
    Q_OBJECT
public:
    FlowCubit() : Cubit(MarkState{QStringLiteral("flow")}) {}
};

QStringList names(const StackRouter& router) {
    QStringList out;
    for (RoutePage* p : router.pages()) out << p->routeName();
    return out;
}
} // namespace

class TestNestedFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenRegistry> m_screens;
    std::unique_ptr<AppAutoRouter> m_router;
    QList<QPointer<CubitBase>> m_made;
    QHash<QString, QPointer<FlowCubit>> m_foundFlow; // per page: the flow holder its scope sees

    // Self-wrapping page: makes its own holder and looks for the flow's.
    void wrapPage(const QString& route) {
        m_screens->registerScreen(route, test_support::standInScreenUrl(), [this, route](PageBuildContext& ctx) {
            m_made << ctx.scope.create<MarkCubit>(route);
            m_foundFlow.insert(route, ctx.scope.find<FlowCubit>());
            return QVariantMap{{QStringLiteral("routeName"), route}};
        });
    }

    StackRouter* flowOfTop() { return qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter()); }

private slots:
    void init() {
        m_made.clear();
        m_foundFlow.clear();
        m_screens = std::make_unique<ScreenRegistry>();
        registerAppScreens(*m_screens);
        m_screens->registerScreen(KBMFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage().component,
                                  [this](PageBuildContext& ctx) {
                                      m_made << ctx.scope.create<FlowCubit>();
                                      return QVariantMap{};
                                  });
        wrapPage(PreviousKBMRequestsListRoute::name);
        wrapPage(KBMScanBlocProviderRoute::name);
        wrapPage(LoginRoute::name);
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        m_router->start();
    }
    void cleanup() {
        m_router.reset();
        test_support::finishDeferredWork();
    }

    void flowStartsWithInitialChild() {
        (void)m_router->push(KBMFlowWrapperRoute());
        StackRouter* flow = flowOfTop();
        QVERIFY(flow);
        QCOMPARE(flow->parentRouter(), m_router.get());
        QCOMPARE(flow->hostPage(), m_router->topPage());
        QCOMPARE(names(*flow), QStringList{"PreviousKBMRequestsListRoute"});
        QCOMPARE(flow->topPage()->path(), QString());
        QCOMPARE(flow->topPage()->router(), flow);
        // The first page sees the holder that the wrapper placed around the flow.
        QVERIFY(m_foundFlow.value("PreviousKBMRequestsListRoute"));
    }

    // A push goes to the router that holds the route: into the open flow, or out to the root.
    void pushFindsTheRouterOfTheRoute() {
        (void)m_router->push(KBMFlowWrapperRoute());
        StackRouter* flow = flowOfTop();
        (void)m_router->push(KBMScanBlocProviderRoute()); // asked of the root, held by the flow
        QCOMPARE(names(*flow), (QStringList{"PreviousKBMRequestsListRoute", "KBMScanBlocProviderRoute"}));
        QCOMPARE(m_router->depth(), 2);
        (void)flow->push(LoginRoute()); // asked of the flow, held by the root
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "KBMFlowWrapperRoute", "LoginRoute"}));
        QVERIFY(!m_foundFlow.value("LoginRoute")); // outside the flow: no flow holder in reach
        // A child route with no open flow is not reachable.
        m_router->popUntilRoot();
        QCoro::Task<QVariant> lost = m_router->push(KBMRequestSuccessRoute());
        QVERIFY_THROWS_EXCEPTION(NavigationError, awaitTask(lost));
    }

    void poppingTheWrapperDestroysChildHolders() {
        QCoro::Task<QVariant> flowResult = m_router->push(KBMFlowWrapperRoute());
        StackRouter* flow = flowOfTop();
        QCoro::Task<QVariant> childResult = flow->push(KBMScanBlocProviderRoute());
        QCOMPARE(m_made.size(), 3); // flow, first page, scan page
        for (const auto& h : m_made) QVERIFY(h && !h->isClosed());
        QPointer<StackRouter> flowGuard(flow);

        QVERIFY(m_router->pop(QStringLiteral("closed")));
        // Closed at once, so no late state reaches a leaving screen; deleted on the next turn.
        for (const auto& h : m_made) QVERIFY(h && h->isClosed());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& h : m_made) QVERIFY(!h);
        QVERIFY(!flowGuard);
        QCOMPARE(awaitTask(flowResult).toString(), QStringLiteral("closed"));
        QVERIFY(!awaitTask(childResult).isValid());
    }

    void poppingInsideTheFlowKeepsTheRest() {
        (void)m_router->push(KBMFlowWrapperRoute());
        StackRouter* flow = flowOfTop();
        (void)flow->push(KBMScanBlocProviderRoute());
        QVERIFY(flow->pop());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_made.size(), 3);
        QVERIFY(m_made[0] && !m_made[0]->isClosed()); // flow
        QVERIFY(m_made[1] && !m_made[1]->isClosed()); // first page
        QVERIFY(!m_made[2]);                         // scan page
    }

    void removingOrReplacingAPageClosesItsHolders() {
        (void)m_router->push(LoginRoute());
        QPointer<CubitBase> login = m_made.last();
        (void)m_router->replace(OfficesRoute());
        QVERIFY(login && login->isClosed());
        (void)m_router->push(KBMFlowWrapperRoute());
        const auto made = m_made;
        m_router->removeWhere([](const RoutePage& p) { return p.routeName() == KBMFlowWrapperRoute::name; });
        for (const auto& h : made) QVERIFY(!h || h->isClosed());
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "OfficesRoute"}));
    }

    // Destroying the router (end of the run) closes every holder it still has.
    void routerTeardownClosesEverything() {
        (void)m_router->push(KBMFlowWrapperRoute());
        const auto made = m_made;
        m_router.reset();
        for (const auto& h : made) QVERIFY(!h || h->isClosed());
    }

    void scopeLookups() {
        PageScope outer;
        auto* flowHolder = outer.create<FlowCubit>();
        PageScope inner(&outer);
        auto* own = inner.create<MarkCubit>(QStringLiteral("own"));
        FlowCubit provided;
        QCOMPARE(inner.find<FlowCubit>(), flowHolder);
        QCOMPARE(inner.find<MarkCubit>(), own);
        QCOMPARE(outer.find<MarkCubit>(), nullptr);
        QCOMPARE(inner.findByClassName(QStringLiteral("FlowCubit")), flowHolder);
        inner.provide(&provided);
        QCOMPARE(inner.find<FlowCubit>(), &provided); // the nearest, latest first
        inner.dispose();
        QVERIFY(own->isClosed());
        QVERIFY(!provided.isClosed()); // provided objects belong to someone else
        QVERIFY(!flowHolder->isClosed());
        // A holder handed to a scope that already left is closed at once.
        auto* late = new MarkCubit(QStringLiteral("late"));
        inner.adopt(late);
        QVERIFY(late->isClosed());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A page's own objects (its screen's models) send nothing once the page left: its screen is
    // queued for deletion, and bindings woken there would find their ids gone. Their destruction is
    // still announced; objects owned elsewhere keep sending.
    void leftPageObjectsFallSilent() {
        PageScope scope;
        auto* model = new QObject(&scope);
        auto* part = new QObject(model); // a model's own list or field state
        QSignalSpy partRenamed(part, &QObject::objectNameChanged);
        QObject provided;
        scope.provide(&provided);
        QSignalSpy renamed(model, &QObject::objectNameChanged);
        QSignalSpy providedRenamed(&provided, &QObject::objectNameChanged);
        QSignalSpy gone(model, &QObject::destroyed);
        scope.dispose();
        model->setObjectName(QStringLiteral("after"));
        part->setObjectName(QStringLiteral("after"));
        provided.setObjectName(QStringLiteral("after"));
        QCOMPARE(renamed.size(), 0);
        QCOMPARE(partRenamed.size(), 0);
        QCOMPARE(providedRenamed.size(), 1);
        delete model;
        QCOMPARE(gone.size(), 1);
    }

    // A builder that fails leaves nothing behind and fails the push.
    void failingBuilder() {
        m_screens->registerScreen(OfficesRoute::name, test_support::standInScreenUrl(), [this](PageBuildContext& ctx) -> QVariantMap {
            m_made << ctx.scope.create<MarkCubit>(QStringLiteral("offices"));
            throw std::runtime_error("no repository");
        });
        QCoro::Task<QVariant> task = m_router->push(OfficesRoute());
        try {
            awaitTask(task);
            QFAIL("no error");
        } catch (const NavigationError& e) {
            QCOMPARE(e.kind(), NavigationError::Kind::pageBuildFailed);
        }
        QCOMPARE(m_router->depth(), 1);
        QVERIFY(m_made.last()->isClosed());
    }
};

QTEST_GUILESS_MAIN(TestNestedFlows)
#include "tst_nested_flows.moc"

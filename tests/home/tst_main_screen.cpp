// The home tab: the drafts order, what each block shows for a guest and a user (three or four
// policies, none or four drafts, the archive opening when the active group is empty), the error
// snack bar shown once, the groups kept while they reload (the loaders while another list loads), and the
// screens offscreen through the route table (guest; user with the medical card, whose tap opens the
// cabinet; a whole group; all drafts, changed in place, one card each; the store opened from the
// empty drafts block; an open cabinet whose data did not come, also after a restart; a policy list
// that did not come, loaded again by its tile's retry and when the home tab is shown again, with
// the stories that failed; taps made while the tab's return load runs). Fails on any QML warning.

#include "features/mortgage/mortgage_module.h"
#include "features/osago/osago_module.h"
#include "features/product/product_module.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/timeline/osago_out_dialog.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "features/product/presentation/welcome/product_welcome_modal.h"
#include "features/product/presentation/widgets/product_draft_actions.h"
#include "features/mortgage/presentation/widgets/mortgage_draft_actions.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/main/domain/main_utils.h"
#include "features/main/presentation/main_pages.h"
#include "features/main/presentation/main_screen_model.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/presentation/policy_card_model.h"
#include "foundation/routing/stack_router.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/store/domain/store_global_cubit.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/di/service_locator.h"
#include "tests/dms/dms_fixture.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/overlay_clock.h"
#include "tests/support/loopback_client.h"
#include "tests/support/policy_list_repository.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/stand_in_screen.h"
#include "app/presentation/screens/root_screen_controller.h"
#include "features/about/about_routes.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/more/more_routes.h"
#include "features/store/store_routes.h"
#include "features/stories/domain/app_stories.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/support/support_routes.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/tabs_router.h"
#include "features/dms/dms_routes.h"
#include "features/main/main_routes.h"
#include "features/policies/policies_routes.h"

#include <QPointer>
#include <QtTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {
PolicyEntity policy(qint64 id, qint64 status, const QString& begin = QStringLiteral("01.01.2024")) {
    PolicyEntity e;
    e.id = id;
    e.product = QStringLiteral("VadEdode");
    e.name = QStringLiteral("ОСАГО");
    e.number = QStringLiteral("XXX-%1").arg(id);
    e.user = QStringLiteral("Иванов Иван");
    e.status = status;
    e.beginDate = begin;
    e.endDate = QStringLiteral("31.12.2030");
    return e;
}

// The account's policy list: the listed one, or the back end's when `server` is set.
class ListedPolicies : public PolicyListRepository {
public:
    QList<PolicyEntity> answer;
    std::shared_ptr<PoliciesRepository> server;
    QCoro::Task<QList<PolicyEntity>> fetchPoliciesList(std::shared_ptr<CancelToken> cancel) override {
        if (auto backEnd = server) {
            auto call = backEnd->fetchPoliciesList(cancel);
            co_return co_await std::move(call);
        }
        QList<PolicyEntity> copy = answer; // GCC 12 moves a member named by co_return
        co_await test_support::answerLater();
        co_return copy;
    }
};

const QString kPoliciesPath = QStringLiteral("/api/v1/policies");
const QByteArray kOnePolicy = "{\"data\":[{\"id\":1,\"product\":\"VadEdode\",\"name\":\"ОСАГО\",\"number\":\"XXX-1\","
                              "\"user\":\"Иванов Иван\",\"status\":1,\"beginDate\":\"01.01.2024\",\"endDate\":\"31.12.2030\"}]}";

// The stories: a failure until `up`, then one story.
class FlakyStories : public StoriesRepository {
public:
    bool up = false;
    int calls = 0;
    QCoro::Task<QList<StoriesEntity>> fetchStories(QString) override {
        ++calls;
        const bool answers = up;
        co_await test_support::answerLater();
        if (!answers) throw std::runtime_error("stories are down");
        StoriesEntity story;
        story.id = 1;
        story.text = QStringLiteral("ОСАГО онлайн");
        story.storySlides << InsideStoriesEntity{};
        co_return QList<StoriesEntity>{story};
    }
};

HomeDraft draft(const char* kind, const char* id, const char* time) {
    return {QString::fromLatin1(kind), QString::fromLatin1(id), QString(), QString::fromLatin1(time)};
}
QStringList idsOf(const QList<HomeDraft>& drafts) {
    QStringList out;
    for (const auto& d : drafts) out << d.draftId;
    return out;
}

// The store's sections: none.
class NoStoreSections : public StoreRepository {
public:
    QCoro::Task<QList<StoreEntity>> getStoreSections(QString) override {
        co_await test_support::answerLater();
        co_return QList<StoreEntity>{};
    }
};

// Both sessions, the home holder over a listed policy list and the three draft holders.
struct Home {
    TestBackend server;
    TalkerService talker;
    InMemorySecureStorage storage;
    LoopbackClient link{server, talker};
    dms_test::CabinetSession cabinet;
    VirtualClock clock;
    std::shared_ptr<AuthGlobalCubit> session = std::make_shared<AuthGlobalCubit>(
        std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(link.client())), nullptr, *link.dio, storage, talker);
    std::shared_ptr<ListedPolicies> policies = std::make_shared<ListedPolicies>();
    std::shared_ptr<MainScreenCubit> main =
        std::make_shared<MainScreenCubit>(*session, *cabinet.session, *cabinet.lk, policies, clock);
    std::shared_ptr<OSAGODraftCubit> osago = std::make_shared<OSAGODraftCubit>(nullptr, storage, talker, clock);
    std::shared_ptr<ProductDraftCubit> product = std::make_shared<ProductDraftCubit>(storage, talker, clock);
    std::shared_ptr<MortgageDraftCubit> mortgage = std::make_shared<MortgageDraftCubit>(storage, talker, clock);

    // `cabinetStore`: the cabinet session's store of an earlier run.
    explicit Home(std::shared_ptr<InMemorySecureStorage> cabinetStore = nullptr) : cabinet(server, std::move(cabinetStore)) {
        talker.setEchoToStderr(false);
    }
    // The holders registered below write their last state to `storage` when they go: they go first.
    ~Home() { locator().reset(); }
    void logIn() {
        UserEntity u;
        u.id = QStringLiteral("42");
        u.firstname = QStringLiteral("Иван");
        u.apiToken = QStringLiteral("user-token");
        session->onAuthorized(u);
    }
    bool loaded() {
        return QTest::qWaitFor([&] { return !main->loading() && main->state().mainScreenState.hasData(); }, 10000);
    }
    // The listeners' loads: the cabinet's data waits 500 ms on its client's clock first.
    bool settledLoad() {
        QCoreApplication::processEvents();
        if (main->loading()) cabinet.client->clock.advance(500ms);
        return loaded();
    }
    // Drafts created one minute apart: kinds "o", "p", "m" in the given order.
    void addDrafts(const QString& kinds) {
        for (QChar k : kinds) {
            clock.advance(60s);
            if (k == u'o') osago->addNewListItemAndSetCurrentIndex();
            else if (k == u'p') product->initialDraft(0, QStringLiteral("agrTravelb2c"));
            else mortgage->initialDraft();
        }
    }
    // The policy list comes from the loopback back end.
    void serveThePolicies() {
        policies->server = std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio));
    }
    int policyRequests() const { return int(server.requestsTo(kPoliciesPath).size()); }
    HomeLinks links(DraftsNotifier* drafts) { return {main.get(), session.get(), cabinet.session.get(), nullptr, nullptr, drafts}; }
    void registerAll() {
        locator().registerSingleton<MainScreenCubit>(main);
        locator().registerSingleton<AuthGlobalCubit>(session);
        locator().registerSingleton<DmsAuthGlobalCubit>(std::shared_ptr<DmsAuthGlobalCubit>(cabinet.session.get(), [](auto*) {}));
        locator().registerSingleton<OSAGODraftCubit>(osago);
        installOSAGOHelpers();
        locator().registerSingleton<ProductDraftCubit>(product);
        installProductHelpers();
        locator().registerSingleton<MortgageDraftCubit>(mortgage);
        installMortgageHelpers();
        auto listed = policies;
        locator().registerFactory<PoliciesRepository>([listed]() -> std::shared_ptr<PoliciesRepository> { return listed; });
    }
};
} // namespace

class TestMainScreen : public QObject {
    Q_OBJECT
    screen_helpers::RouterWindow m_app;
    std::shared_ptr<RecordingLauncher> m_launcher;
    OverlayClock m_overlayClock;

    void openHome() {
        // Pages the home tab opens whose holders this test does not register.
        QVERIFY(m_app.open([](ScreenRegistry& r) {
            for (const QString& name : {LoginRoute::name, LKDmsRoute::name, PolicyDetailRoute::name})
                r.registerScreen(name, test_support::standInScreen());
        }));
        const ScreenBinding page = m_app.screens->binding(MainRoute::name);
        (void)m_app.router->pushScreen(page.component, page.build);
        QVERIFY(m_app.onTop(QStringLiteral("MainScreen")));
    }
    // The app's root page with its tabs, the home tab shown; the other tabs are plain pages.
    void openTabs() {
        QVERIFY(m_app.open([](ScreenRegistry& r) {
            r.registerScreen(RootRoute::name, RootScreenController::screenBinding());
            for (const QString& name : {StoreRoute::name, SosRoute::name, SupportRoute::name, MoreRoute::name, LoginRoute::name,
                                        LKDmsRoute::name, PolicyDetailRoute::name})
                r.registerScreen(name, test_support::standInScreen());
        }));
        QVERIFY(m_app.onTop(QStringLiteral("RootScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("MainScreen")), screen_helpers::kLoadedWaitMs);
    }
    TabsRouter* tabs() const {
        RoutePage* root = m_app.router->topPage();
        return root ? root->nestedTabs() : nullptr;
    }
    // Another tab through the bottom bar, then the home tab again.
    void leaveAndComeBack() {
        m_app.press(QStringLiteral("barItem1"));
        QTRY_COMPARE(tabs()->activeIndex(), 1);
        m_app.press(QStringLiteral("barItem0"));
        QTRY_COMPARE(tabs()->activeIndex(), 0);
    }
    QList<QQuickItem*> cardsIn(const QString& block) {
        QList<QQuickItem*> out;
        for (QQuickItem* i : screen_test::findItems(m_app.item(block), QStringLiteral("PoliciesItem")))
            if (i->isVisible()) out << i;
        return out;
    }
    QString topRoute() const {
        RoutePage* top = m_app.router->topPage();
        return top ? top->routeName() : QString();
    }
    QQuickItem* shown(const QString& name) const {
        QQuickItem* i = m_app.item(name);
        return i && i->isVisible() ? i : nullptr;
    }
    // Error banners slide over the top of the page and take the taps there, as a customer's would:
    // they run out first.
    void runBannersOut() {
        m_overlayClock.advance(std::chrono::minutes(1));
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().snackBars()->rowCount(), 0, screen_helpers::kLoadedWaitMs);
    }
    // Opens the active block with one tap: a load the tab starts meanwhile keeps the block as it is.
    void openActiveBlock() {
        runBannersOut();
        QQuickItem* block = m_app.item(QStringLiteral("activeBlock"));
        QVERIFY(block);
        QVERIFY(!block->property("expanded").toBool());
        m_app.press(screen_test::findItem(block, QStringLiteral("expansionHeader")));
        QTRY_VERIFY_WITH_TIMEOUT(block->property("showsOpen").toBool(), screen_helpers::kLoadedWaitMs);
    }
    // Taps an item of the overlay layer (a dialog's action) once it stands still.
    void pressOverlay(const QString& name) {
        QQuickItem* target = screen_test::settled(m_app.window(), [&] {
            return screen_test::findItem(m_app.window()->contentItem(), name);
        }, screen_helpers::kLoadedWaitMs);
        QVERIFY2(target, qPrintable(name));
        screen_test::tap(m_app.window(), target);
    }
    // The cabinet's part of a load: its data waits 500 ms on its client's clock, and a request that
    // never answers ends at the home holder's 20 s limit.
    static bool cabinetLoadEnds(Home& h, bool timesOut) {
        if (!QTest::qWaitFor([&] { return h.cabinet.client->clock.sleepers() > 0; }, screen_helpers::kLoadedWaitMs)) return false;
        h.cabinet.client->clock.advance(500ms);
        if (timesOut) {
            if (!QTest::qWaitFor([&] { return !h.server.requestsTo(QStringLiteral("/api/profile/get-agreement-data")).isEmpty(); },
                                 screen_helpers::kLoadedWaitMs))
                return false;
            h.clock.advance(MainScreenCubit::loadLimit);
        }
        return QTest::qWaitFor([&] { return !h.main->loading() && h.main->state().mainScreenState.hasData(); },
                               screen_helpers::kLoadedWaitMs);
    }

private slots:
    void initTestCase() { screen_test::setUp(); }
    void init() {
        screen_test::failOnWarnings();
        locator().reset();
        MainPages::resetUpdateChecksForTests();
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
    }
    void cleanup() {
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(std::chrono::minutes(1));
        m_app.close();
        AppStories::setSource({});
        locator().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the helpers the screens call ---------------------------------------------------

    // A screen's singleton is the helper its module built over the app's services: a sheet opened
    // from QML is the one C++ closes, and a draft card's action reaches the app's drafts.
    void screensGetTheModulesHelpers_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QObject*>("helper");
        installOSAGOHelpers();
        installProductHelpers();
        installMortgageHelpers();
        QTest::newRow("OSAGOKit") << "OSAGOKit" << static_cast<QObject*>(&OSAGOKit::instance());
        QTest::newRow("OSAGOBuyModal") << "OSAGOBuyModal" << static_cast<QObject*>(&OSAGOBuyModal::instance());
        QTest::newRow("OSAGOExit") << "OSAGOExit" << static_cast<QObject*>(&OSAGOExit::instance());
        QTest::newRow("ProductWelcomeModal") << "ProductWelcomeModal" << static_cast<QObject*>(&ProductWelcomeModal::instance());
        QTest::newRow("ProductDraftActions") << "ProductDraftActions" << static_cast<QObject*>(&ProductDraftActions::instance());
        QTest::newRow("MortgageDraftActions") << "MortgageDraftActions" << static_cast<QObject*>(&MortgageDraftActions::instance());
    }
    void screensGetTheModulesHelpers() {
        QFETCH(QString, type);
        QFETCH(QObject*, helper);
        auto engine = screen_test::makeEngine();
        QQmlComponent component(engine.get());
        component.setData(("import QtQml\nimport Marlevo\nQtObject { readonly property QtObject helper: " + type + " }").toUtf8(),
                          QUrl(QStringLiteral("qrc:/tests/inline.qml")));
        std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        QCOMPARE(holder->property("helper").value<QObject*>(), helper);
    }

    // ---- rules -------------------------------------------------------------------------

    void draftsOrder_data() {
        QTest::addColumn<QList<HomeDraft>>("mortgage");
        QTest::addColumn<QList<HomeDraft>>("osago");
        QTest::addColumn<QList<HomeDraft>>("travel");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("oldest first across the flows")
            << QList<HomeDraft>{draft("mortgage", "m1", "2024-03-01 10:00:00.000")}
            << QList<HomeDraft>{draft("osago", "o1", "2024-01-05 09:00:00.000000"), draft("osago", "o2", "2024-04-01 08:00:00.000000")}
            << QList<HomeDraft>{draft("product", "t1", "2024-02-01 12:00:00.000")}
            << QStringList{"o1", "t1", "m1", "o2"};
        QTest::newRow("equal times: travel, OSAGO, mortgage")
            << QList<HomeDraft>{draft("mortgage", "m", "2024-01-01 00:00:00.000")}
            << QList<HomeDraft>{draft("osago", "o", "2024-01-01 00:00:00.000")}
            << QList<HomeDraft>{draft("product", "t", "2024-01-01 00:00:00.000")} << QStringList{"t", "o", "m"};
        QTest::newRow("a draft without a time comes first")
            << QList<HomeDraft>{} << QList<HomeDraft>{draft("osago", "o", "2024-01-01 00:00:00.000")}
            << QList<HomeDraft>{draft("product", "t", "")} << QStringList{"t", "o"};
        QTest::newRow("none") << QList<HomeDraft>{} << QList<HomeDraft>{} << QList<HomeDraft>{} << QStringList{};
    }
    void draftsOrder() {
        QFETCH(QList<HomeDraft>, mortgage);
        QFETCH(QList<HomeDraft>, osago);
        QFETCH(QList<HomeDraft>, travel);
        QFETCH(QStringList, order);
        QCOMPARE(idsOf(MainUtils::getSortDrafts(mortgage, osago, travel)), order);
    }

    void draftsHolderFollowsEachFlow() {
        Home h;
        DraftsNotifier drafts(h.osago.get(), h.product.get(), h.mortgage.get());
        QCOMPARE(drafts.value().keys(), (QStringList{"key_mortgage_draft", "key_osago_draft", "key_product_draft"}));
        QSignalSpy changed(&drafts, &DraftsNotifier::changed);
        h.addDrafts(QStringLiteral("mpo"));
        QCOMPARE(changed.size(), 3);
        QStringList kinds;
        for (const auto& d : drafts.sorted()) kinds << d.kind;
        QCOMPARE(kinds, (QStringList{"mortgage", "product", "osago"}));
        h.product->removeDraft(h.product->state().drafts.first().id);
        QCOMPARE(drafts.value().value(QStringLiteral("key_product_draft")).size(), 0);
        QCOMPARE(drafts.value().value(QStringLiteral("key_osago_draft")).size(), 1);
    }

    void blocks_data() {
        QTest::addColumn<bool>("user");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("archive");
        QTest::addColumn<QString>("drafts");
        // Expected: cards in the active block, its "view all", archive cards, its first expansion,
        // the rebuild key, draft cards, all drafts, drafts "view all".
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QString>("key");
        QTest::newRow("guest, no drafts") << false << 0 << 0 << "" << QList<int>{0, 0, 0, 0, 0, 0, 0} << "true";
        QTest::newRow("user, three active") << true << 3 << 0 << "" << QList<int>{3, 0, 0, 0, 0, 0, 0} << "false";
        QTest::newRow("user, four active, four drafts") << true << 4 << 1 << "pomo" << QList<int>{3, 1, 1, 0, 3, 4, 1} << "false";
        QTest::newRow("user, archive only: it opens") << true << 0 << 2 << "" << QList<int>{0, 0, 2, 1, 0, 0, 0} << "true";
        QTest::newRow("user, four archived") << true << 1 << 4 << "ppp" << QList<int>{1, 0, 3, 0, 3, 3, 0} << "false";
    }
    void blocks() {
        QFETCH(bool, user);
        QFETCH(int, active);
        QFETCH(int, archive);
        QFETCH(QString, drafts);
        QFETCH(QList<int>, expected);
        QFETCH(QString, key);
        Home h;
        for (int i = 0; i < active; ++i) h.policies->answer << policy(i + 1, 1);
        for (int i = 0; i < archive; ++i) h.policies->answer << policy(100 + i, 0);
        h.addDrafts(drafts);
        DraftsNotifier notifier(h.osago.get(), h.product.get(), h.mortgage.get());
        QList<ErrorModel> shown;
        MainScreenModel model(h.links(&notifier), QDateTime(QDate(2026, 1, 15), QTime(12, 0)),
                              [&](const ErrorModel& e) { shown << e; });
        if (user) h.logIn();
        waitForTask(h.main->fetchAllPolicies());
        QVERIFY(h.loaded());
        QCOMPARE(model.loggedIn(), user);
        const QList<int> got{model.activeCards()->count(), int(model.activeViewAll()), model.archiveCards()->count(),
                             int(model.archiveInitiallyExpanded()), model.drafts()->count(), model.draftCount(),
                             int(model.draftsViewAll())};
        QCOMPARE(got, expected);
        QCOMPARE(model.rebuildKey(), key);
        QCOMPARE(model.autumnEmpty(), user);
        QCOMPARE(model.archiveEmpty(), user && archive == 0);
        QVERIFY(shown.isEmpty());
    }

    void rebuildKeyFalseWhileLoadingAndErrorShownOnce() {
        Home h;
        DraftsNotifier notifier(nullptr, nullptr, nullptr);
        QList<ErrorModel> shown;
        MainScreenModel model(h.links(&notifier), QDateTime::currentDateTime(), [&](const ErrorModel& e) { shown << e; });
        QSignalSpy rebuilt(&model, &MainScreenModel::rebuildKeyChanged);
        QCOMPARE(model.rebuildKey(), QStringLiteral("false")); // no data yet
        waitForTask(h.main->fetchAllPolicies());
        QCOMPARE(model.rebuildKey(), QStringLiteral("true"));
        QCOMPARE(rebuilt.size(), 1);
        // A failing list: the error once, then the groups again.
        h.logIn();
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray("{\"message\":\"Сбой\"}"), 500));
        auto failing = std::make_shared<MainScreenCubit>(*h.session, *h.cabinet.session, *h.cabinet.lk,
                                                         std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*h.link.dio)), h.clock);
        MainScreenModel other({failing.get(), h.session.get(), nullptr, nullptr, nullptr, &notifier}, QDateTime::currentDateTime(),
                              [&](const ErrorModel& e) { shown << e; });
        waitForTask(failing->fetchAllPolicies());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().message, QStringLiteral("Сбой"));
        QVERIFY(h.session->loggedIn());
    }

    // A reload (the tab shown again) keeps what the blocks show until it ends, and so does one whose
    // list does not come: the same cards, no loading look, the lower blocks not made again.
    void groupsKeepTheirContentWhileTheyReload_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("autumn");
        QTest::addColumn<int>("archive");
        QTest::newRow("every group") << 4 << 1 << 2;
        QTest::newRow("archive only: it opens") << 0 << 0 << 2;
        QTest::newRow("no policies") << 0 << 0 << 0;
    }
    void groupsKeepTheirContentWhileTheyReload() {
        QFETCH(int, active);
        QFETCH(int, autumn);
        QFETCH(int, archive);
        Home h;
        for (int i = 0; i < active; ++i) h.policies->answer << policy(i + 1, 1);
        for (int i = 0; i < autumn; ++i) h.policies->answer << policy(50 + i, 2);
        for (int i = 0; i < archive; ++i) h.policies->answer << policy(100 + i, 0);
        DraftsNotifier notifier(nullptr, nullptr, nullptr);
        QList<ErrorModel> shown;
        MainScreenModel model(h.links(&notifier), QDateTime(QDate(2026, 1, 15), QTime(12, 0)),
                              [&](const ErrorModel& e) { shown << e; });
        h.logIn();
        QVERIFY(h.settledLoad());
        // What the blocks show: each list's cards (the same objects), the flags and the rebuild key.
        auto view = [&model] {
            QList<QVariant> out;
            for (ValueListModelBase* list : {model.activeCards(), model.autumnCards(), model.archiveCards()})
                for (const HomePolicyCard& row : static_cast<PolicyCardList*>(list)->items())
                    out << QVariant::fromValue<QObject*>(row.card);
            out << model.loading() << model.activeViewAll() << model.autumnEmpty() << model.archiveEmpty()
                << model.archiveInitiallyExpanded() << model.rebuildKey();
            return out;
        };
        const QList<QVariant> before = view();
        QCOMPARE(before.size(), std::min(active, 3) + std::min(autumn, 3) + std::min(archive, 3) + 6);
        QVERIFY(!model.loading());
        QSignalSpy rebuilt(&model, &MainScreenModel::rebuildKeyChanged);

        h.serveThePolicies();
        h.server.on("GET", kPoliciesPath, TestBackend::never());
        model.shownAgain();
        QTRY_COMPARE_WITH_TIMEOUT(h.policyRequests(), 1, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->loading());
        QCOMPARE(view(), before);
        QVERIFY(!model.policiesFailed());
        QCOMPARE(rebuilt.size(), 0);

        h.clock.advance(MainScreenCubit::loadLimit);
        QVERIFY(h.loaded());
        QCOMPARE(shown.size(), 1); // the time-out, told once
        QVERIFY(model.policiesFailed());
        QCOMPARE(view(), before);
        QCOMPARE(rebuilt.size(), 0);
    }

    // A load for another account shows none of the last account's groups while it runs.
    void anotherAccountsGroupsGoWhenItsLoadStarts() {
        Home h;
        h.policies->answer << policy(1, 1) << policy(2, 2) << policy(3, 0);
        DraftsNotifier notifier(nullptr, nullptr, nullptr);
        MainScreenModel model(h.links(&notifier), QDateTime(QDate(2026, 1, 15), QTime(12, 0)), [](const ErrorModel&) {});
        h.logIn();
        QVERIFY(h.settledLoad());
        QCOMPARE(model.activeCards()->count(), 1);
        h.serveThePolicies();
        h.server.on("GET", kPoliciesPath, TestBackend::never());
        UserEntity other;
        other.id = QStringLiteral("43");
        other.apiToken = QStringLiteral("other-token");
        h.session->onAuthorized(other);
        QTRY_COMPARE_WITH_TIMEOUT(h.policyRequests(), 1, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->loading());
        for (const QString& key : {main_groups::active, main_groups::autumn, main_groups::archive})
            QVERIFY2(model.group(key).isEmpty(), qPrintable(key));
        QCOMPARE(model.activeCards()->count() + model.autumnCards()->count() + model.archiveCards()->count(), 0);
        h.clock.advance(MainScreenCubit::loadLimit);
        QVERIFY(h.loaded());
    }

    // A load of another list shows the loaders while it runs, as the first load does: a guest who
    // logs in, a switch to another account, an account back after a log-out.
    void anotherListsLoadShowsTheLoaders_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("a guest logs in") << QStringLiteral("guest");
        QTest::newRow("another account") << QStringLiteral("other account");
        QTest::newRow("the same account after a log-out") << QStringLiteral("logged out");
    }
    void anotherListsLoadShowsTheLoaders() {
        QFETCH(QString, before);
        Home h;
        h.policies->answer << policy(1, 1) << policy(2, 2) << policy(3, 0);
        DraftsNotifier notifier(nullptr, nullptr, nullptr);
        MainScreenModel model(h.links(&notifier), QDateTime(QDate(2026, 1, 15), QTime(12, 0)), [](const ErrorModel&) {});
        UserEntity other;
        other.id = QStringLiteral("43");
        other.apiToken = QStringLiteral("other-token");
        if (before == QStringLiteral("guest")) {
            waitForTask(h.main->fetchAllPolicies());
        } else {
            if (before == QStringLiteral("other account")) h.session->onAuthorized(other);
            else h.logIn();
            QVERIFY(h.settledLoad());
            QCOMPARE(model.activeCards()->count(), 1);
            if (before == QStringLiteral("logged out")) {
                waitForTask(h.session->logOut());
                QTRY_VERIFY_WITH_TIMEOUT(!h.main->state().mapPolicies.isEmpty() && model.activeCards()->count() == 0,
                                         screen_helpers::kLoadedWaitMs);
            }
        }
        QVERIFY(!model.loading());
        QVERIFY(!h.main->state().mapPolicies.isEmpty()); // the groups shown before

        h.serveThePolicies();
        h.server.on("GET", kPoliciesPath, TestBackend::never());
        h.logIn();
        QTRY_COMPARE_WITH_TIMEOUT(h.policyRequests(), 1, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->state().mainScreenState.isWaiting());
        QVERIFY2(model.loading(), "the loaders show while another list loads");
        QCOMPARE(model.activeCards()->count() + model.autumnCards()->count() + model.archiveCards()->count(), 0);
        QVERIFY(!model.archiveEmpty());
        QVERIFY(!model.autumnEmpty());
        h.clock.advance(MainScreenCubit::loadLimit);
        QVERIFY(h.loaded());
        QVERIFY(!model.loading());
    }

    // ---- screens -----------------------------------------------------------------------

    void guestHome() {
        Home h;
        h.registerAll();
        openHome();
        QVERIFY(h.loaded());
        // The active block opens on a tap: the cabinet and account entries.
        m_app.press(screen_test::findItem(m_app.item(QStringLiteral("activeBlock")), QStringLiteral("expansionHeader")));
        QTRY_VERIFY(m_app.item(QStringLiteral("loginTile")) && m_app.item(QStringLiteral("loginTile"))->isVisible());
        QVERIFY(m_app.item(QStringLiteral("AppDmsAuthButton"))->isVisible());
        QVERIFY(m_app.item(QStringLiteral("autumnGuest"))->isVisible());
        QVERIFY(m_app.item(QStringLiteral("osagoEmptyDraft")));
        QVERIFY(m_app.item(QStringLiteral("ListOfferMedium"))->isVisible());
        QVERIFY(m_app.item(QStringLiteral("storiesStrip")));
        m_app.screenshot(QStringLiteral("home_guest"));
        m_app.press(QStringLiteral("autumnLoginButton"));
        QTRY_COMPARE(topRoute(), QStringLiteral("LoginRoute"));
    }

    // Without drafts the block invites to buy: its button opens the store over the home tab.
    void emptyDraftsBlockOpensTheStore() {
        Home h;
        h.registerAll();
        locator().registerSingleton<StoreGlobalCubit>(
            std::make_shared<StoreGlobalCubit>(std::make_shared<NoStoreSections>(), h.storage, h.talker));
        openHome();
        QVERIFY(h.loaded());
        QQuickItem* block = m_app.item(QStringLiteral("draftsBlock"));
        QVERIFY(block);
        m_app.press(screen_test::findItem(block, QStringLiteral("osagoExpansionHeader")));
        m_app.press(screen_test::findItem(block, QStringLiteral("osagoBuyPolicyButton")));
        QVERIFY(m_app.onTop(QStringLiteral("StoreScreen")));
    }

    void userHomeWithTheMedicalCard() {
        Home h;
        for (int i = 0; i < 4; ++i) h.policies->answer << policy(i + 1, i == 0 ? 9 : 1, QStringLiteral("0%1.01.2024").arg(i + 1));
        h.policies->answer << policy(50, 2) << policy(60, 0);
        dms_test::serveHappyCabinet(h.server);
        h.cabinet.signIn();
        h.logIn();
        QVERIFY(h.settledLoad());
        QCOMPARE(h.main->state().group(QStringLiteral("activePolices")).size(), 5);
        h.registerAll();
        openHome();
        m_app.press(screen_test::findItem(m_app.item(QStringLiteral("activeBlock")), QStringLiteral("expansionHeader")));
        QTRY_COMPARE(cardsIn(QStringLiteral("activeCards")).size(), 3);
        QVERIFY(!m_app.item(QStringLiteral("AppDmsAuthButton"))); // the cabinet is open
        QVERIFY(m_app.item(QStringLiteral("osagoKbmAuthButton"))->isVisible());
        QVERIFY(screen_test::findItem(m_app.item(QStringLiteral("activeCards")), QStringLiteral("viewAllButton"))->isVisible());
        QCOMPARE(cardsIn(QStringLiteral("autumnCards")).size(), 1);
        m_app.screenshot(QStringLiteral("home_user"));
        // The medical card heads the group and opens the cabinet.
        m_app.press(cardsIn(QStringLiteral("activeCards")).first());
        QTRY_COMPARE(topRoute(), QStringLiteral("LKDmsRoute"));
    }

    void allPoliciesOfAGroup() {
        Home h;
        for (int i = 0; i < 4; ++i) h.policies->answer << policy(i + 1, 0, QStringLiteral("0%1.02.2023").arg(i + 1));
        h.logIn();
        QVERIFY(h.settledLoad());
        h.registerAll();
        openHome();
        // The active group is empty: the archive opens with its first three and "view all".
        QTRY_COMPARE(cardsIn(QStringLiteral("archiveCards")).size(), 3);
        m_app.press(screen_test::findItem(m_app.item(QStringLiteral("archiveCards")), QStringLiteral("viewAllButton")));
        QVERIFY(m_app.onTop(QStringLiteral("AllPoliciesList")));
        QTRY_COMPARE(screen_test::findItems(m_app.current(), QStringLiteral("PoliciesItem")).size(), 4);
        m_app.screenshot(QStringLiteral("home_all_policies"));
        // A server policy opens its details.
        m_app.press(screen_test::findItems(m_app.current(), QStringLiteral("PoliciesItem")).first());
        QTRY_COMPARE(topRoute(), QStringLiteral("PolicyDetailRoute"));
    }

    void allDrafts() {
        Home h;
        h.addDrafts(QStringLiteral("pmop"));
        h.registerAll();
        openHome();
        QVERIFY(h.loaded());
        QQuickItem* block = m_app.item(QStringLiteral("draftsBlock"));
        QVERIFY(block);
        QCOMPARE(screen_test::findItem(block, QStringLiteral("osagoCountText"))->property("text").toString(), QStringLiteral("4"));
        QTRY_VERIFY(m_app.item(QStringLiteral("draftsViewAllButton"))->isVisible()); // open from the start
        m_app.screenshot(QStringLiteral("home_drafts_block"));
        m_app.press(QStringLiteral("draftsViewAllButton"));
        QVERIFY(m_app.onTop(QStringLiteral("AllProductPoliciesList")));
        int shown = 0;
        for (QQuickItem* card : screen_test::findItems(m_app.current(), QStringLiteral("draftCard")))
            if (card->isVisible()) ++shown;
        QCOMPARE(shown, 4);
        m_app.screenshot(QStringLiteral("home_drafts"));
    }

    // A draft more or one fewer changes the cards it concerns: the block and the other cards stay
    // (made afresh, the block would build every card again and close what the customer opened).
    void oneDraftChangesOneCard() {
        Home h;
        h.addDrafts(QStringLiteral("ooo"));
        h.registerAll();
        openHome();
        QVERIFY(h.loaded());
        QPointer<QQuickItem> block = m_app.item(QStringLiteral("draftsBlock"));
        QVERIFY(block);
        auto cards = [&] {
            QList<QPointer<QQuickItem>> out;
            for (QQuickItem* card : screen_test::findItems(block, QStringLiteral("draftCard")))
                if (card->isVisible()) out << card;
            return out;
        };
        QTRY_COMPARE(cards().size(), 3);
        const QList<QPointer<QQuickItem>> before = cards();
        h.addDrafts(QStringLiteral("p"));
        QTRY_COMPARE(screen_test::findItem(block, QStringLiteral("osagoCountText"))->property("text").toString(), QStringLiteral("4"));
        QVERIFY(block);
        QCOMPARE(m_app.item(QStringLiteral("draftsBlock")), block.data());
        QCOMPARE(cards(), before);
        // The oldest goes: its card leaves, the travel draft's comes, the other two stay.
        h.osago->removeItemListToId(h.osago->state().osagoDraftList->first().id);
        QTRY_VERIFY(!before[0]);
        QVERIFY(block);
        const QList<QPointer<QQuickItem>> after = cards();
        QCOMPARE(after.size(), 3);
        QVERIFY(after.contains(before[1]) && after.contains(before[2]));
    }

    // A drafts change updates the block's rows in place: the block stays the same, one the
    // customer closed stays closed, and its badge counts the new drafts.
    void draftsChangeKeepsTheBlock() {
        Home h;
        h.addDrafts(QStringLiteral("o"));
        h.registerAll();
        openHome();
        QVERIFY(h.loaded());
        QPointer<QQuickItem> block = m_app.item(QStringLiteral("draftsBlock"));
        QVERIFY(block);
        QTRY_VERIFY(block->property("open").toBool()); // open from the start with a draft
        m_app.press(screen_test::findItem(block, QStringLiteral("osagoExpansionHeader")));
        QTRY_VERIFY(!block->property("open").toBool());

        h.addDrafts(QStringLiteral("pm"));
        auto badge = [this] {
            QQuickItem* text = screen_test::findItem(m_app.item(QStringLiteral("draftsBlock")), QStringLiteral("osagoCountText"));
            return text ? text->property("text").toString() : QString();
        };
        QTRY_COMPARE(badge(), QStringLiteral("3"));
        QTest::qWait(100);
        QVERIFY2(block, "the block was made anew");
        QCOMPARE(m_app.item(QStringLiteral("draftsBlock")), block.data());
        QVERIFY(!block->property("open").toBool());
        QVERIFY(!screen_test::findItem(block, QStringLiteral("osagoExpansionBody"))->isVisible());
        // Opened again by the customer, it shows the new rows.
        m_app.press(screen_test::findItem(block, QStringLiteral("osagoExpansionHeader")));
        QTRY_VERIFY(block->property("open").toBool());
        QTRY_COMPARE(screen_test::findItems(block, QStringLiteral("draftCard")).size(), 3);
    }

    // Each row is drawn by the card of its own flow, and by that card alone.
    void oneCardPerDraft() {
        Home h;
        h.addDrafts(QStringLiteral("opm"));
        h.registerAll();
        openHome();
        QVERIFY(h.loaded());
        QQuickItem* block = m_app.item(QStringLiteral("draftsBlock"));
        QVERIFY(block);
        QTRY_COMPARE(screen_test::findItems(block, QStringLiteral("draftCard")).size(), 3);
        const QString osago = h.osago->state().osagoDraftList->first().id;
        const QString travel = h.product->state().drafts.first().id;
        const QString mortgage = h.mortgage->state().drafts.first().id;
        for (const QString& kind : {QStringLiteral("osago"), QStringLiteral("product"), QStringLiteral("mortgage")})
            for (const QString& id : {osago, travel, mortgage}) {
                const bool own = (kind == QLatin1String("osago") && id == osago) || (kind == QLatin1String("product") && id == travel)
                    || (kind == QLatin1String("mortgage") && id == mortgage);
                const QString name = kind + QStringLiteral("Draft_") + id;
                QCOMPARE(screen_test::findItems(block, name).size(), own ? 1 : 0);
                if (own) QVERIFY2(screen_test::findItem(block, name)->isVisible(), qPrintable(name));
            }
    }

    // ---- the cabinet whose data did not come ------------------------------------------------

    // An open cabinet whose data failed (other than by a refused token) keeps its session and gets
    // a tile on the home tab instead of nothing: "retry" loads the data again, and the medical
    // card comes once the cabinet answers.
    void cabinetDataFailureOffersARetry_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server failure") << 500 << QByteArray("{\"message\":\"Сбой\"}");
        QTest::newRow("the cabinet's own refusal") << 200 << QByteArray("{\"error\":true}");
        QTest::newRow("not found") << 404 << QByteArray("{\"message\":\"Нет\"}");
    }
    void cabinetDataFailureOffersARetry() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Home h;
        dms_test::serveHappyCabinet(h.server);
        h.server.on("POST", QStringLiteral("/api/profile/get-agreement-data"), TestBackend::json(body, status));
        h.cabinet.signIn();
        QVERIFY(cabinetLoadEnds(h, false));
        QVERIFY(h.cabinet.session->isAuthorized());
        QVERIFY(h.main->state().dmsLoadError);
        h.registerAll();
        openHome();
        QVERIFY(cabinetLoadEnds(h, false));
        openActiveBlock();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("cabinetFailedTile")), screen_helpers::kLoadedWaitMs);
        QVERIFY(!m_app.item(QStringLiteral("AppDmsAuthButton")));
        QVERIFY(cardsIn(QStringLiteral("activeCards")).isEmpty());
        QVERIFY(shown(QStringLiteral("cabinetLeaveButton")));
        m_app.screenshot(QStringLiteral("home_cabinet_failed"));

        dms_test::serveHappyCabinet(h.server);
        m_app.press(QStringLiteral("cabinetRetryButton"));
        QVERIFY(cabinetLoadEnds(h, false));
        QTRY_COMPARE(cardsIn(QStringLiteral("activeCards")).size(), 1);
        QVERIFY(!m_app.item(QStringLiteral("cabinetFailedTile")));
        QVERIFY(!h.main->state().dmsLoadError);
        QVERIFY(h.main->state().dmsPolicy);
    }

    // A kept cabinet session whose data never comes (the 20 s limit) is back on the next start
    // with the same tile, and leaving it there ends the session: the cabinet's login tile returns.
    void keptCabinetWithoutDataCanBeLeftAfterARestart() {
        std::shared_ptr<InMemorySecureStorage> store;
        {
            Home first;
            dms_test::serveHappyCabinet(first.server);
            first.server.on("POST", QStringLiteral("/api/profile/get-agreement-data"), TestBackend::never());
            first.cabinet.signIn();
            QVERIFY(cabinetLoadEnds(first, true));
            QVERIFY(first.main->state().dmsLoadError);
            QVERIFY(first.cabinet.session->isAuthorized());
            store = first.cabinet.storage;
        }
        Home h(store);
        dms_test::serveHappyCabinet(h.server);
        h.server.on("POST", QStringLiteral("/api/profile/get-agreement-data"), TestBackend::never());
        waitForTask(h.cabinet.session->recoverState());
        QVERIFY(h.cabinet.session->isAuthorized());
        h.registerAll();
        openHome();
        QVERIFY(cabinetLoadEnds(h, true));
        openActiveBlock();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("cabinetFailedTile")), screen_helpers::kLoadedWaitMs);
        QVERIFY(!m_app.item(QStringLiteral("AppDmsAuthButton")));

        m_app.press(QStringLiteral("cabinetLeaveButton"));
        pressOverlay(QStringLiteral("dialogActiontrue"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("AppDmsAuthButton")), screen_helpers::kLoadedWaitMs);
        QVERIFY(!m_app.item(QStringLiteral("cabinetFailedTile")));
        QVERIFY(!h.cabinet.session->isAuthorized());
        QVERIFY(!h.main->state().dmsLoadError);
        waitForTask(h.cabinet.session->flushSaves());
        QCOMPARE(h.cabinet.stored(), std::optional<QString>(QStringLiteral("{\"dmsAuthDataEntity\":null}")));
    }

    // ---- the policy list that did not come --------------------------------------------------

    // A failed list keeps the session and gets a tile in the active block: "retry" loads it again
    // and the list shows once the back end answers, without a restart.
    void failedPoliciesOfferARetry_data() {
        QTest::addColumn<int>("fault"); // 0 a server failure, 1 an HTML page, 2 a cut connection
        QTest::newRow("500") << 0;
        QTest::newRow("an HTML page") << 1;
        QTest::newRow("a cut connection") << 2;
    }
    void failedPoliciesOfferARetry() {
        QFETCH(int, fault);
        Home h;
        h.serveThePolicies();
        const QList<TestBackend::Answer> faults{
            TestBackend::json(QByteArray("{\"message\":\"Сбой\"}"), 500),
            TestBackend::raw("<html><body>Обслуживание</body></html>", "text/html; charset=utf-8"),
            TestBackend::json(kOnePolicy).cutAfterBytes(10)};
        h.server.on("GET", kPoliciesPath, faults[fault]);
        h.registerAll();
        h.logIn();
        openHome();
        QTRY_VERIFY_WITH_TIMEOUT(h.policyRequests() > 0 && h.loaded(), screen_helpers::kLoadedWaitMs);
        QVERIFY(h.session->loggedIn());
        openActiveBlock();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("policiesFailedTile")), screen_helpers::kLoadedWaitMs);
        QVERIFY(!m_app.item(QStringLiteral("policiesLeaveButton"))->isVisible()); // nothing to leave
        m_app.screenshot(QStringLiteral("home_policies_failed"));

        h.server.on("GET", kPoliciesPath, TestBackend::json(kOnePolicy));
        const int before = h.policyRequests();
        m_app.press(QStringLiteral("policiesRetryButton"));
        QTRY_COMPARE_WITH_TIMEOUT(cardsIn(QStringLiteral("activeCards")).size(), 1, screen_helpers::kLoadedWaitMs);
        QCOMPARE(h.policyRequests(), before + 1);
        QTRY_VERIFY(!shown(QStringLiteral("policiesFailedTile")));
        QVERIFY(h.session->loggedIn());
    }

    // Shown again, the home tab loads what failed: leaving it sends nothing, coming back sends one
    // request, and the list shows once the back end answers. Stories that failed load again too;
    // stories that came are not fetched again (the watched ones would start over).
    void failedLoadsRunAgainWhenTheTabIsShownAgain() {
        Home h;
        h.serveThePolicies();
        h.server.on("GET", kPoliciesPath, TestBackend::json(QByteArray("{\"message\":\"Сбой\"}"), 500));
        auto storiesRepository = std::make_shared<FlakyStories>();
        auto stories = std::make_shared<StoriesCubit>(storiesRepository);
        stories->fetchStories(QStringLiteral("ru"));
        AppStories::setSource([stories] { return stories.get(); });
        h.registerAll();
        h.logIn();
        openTabs();
        QTRY_VERIFY_WITH_TIMEOUT(h.policyRequests() > 0 && h.loaded(), screen_helpers::kLoadedWaitMs);
        QTRY_VERIFY(stories->state().stories.hasError());
        openActiveBlock();
        QVERIFY(cardsIn(QStringLiteral("activeCards")).isEmpty());
        QVERIFY(!shown(QStringLiteral("storyCard_0")));

        h.server.on("GET", kPoliciesPath, TestBackend::json(kOnePolicy));
        storiesRepository->up = true;
        const int before = h.policyRequests();
        m_app.press(QStringLiteral("barItem1"));
        QTRY_COMPARE(tabs()->activeIndex(), 1);
        QVERIFY(!h.main->loading());
        m_app.press(QStringLiteral("barItem0"));
        QTRY_COMPARE_WITH_TIMEOUT(cardsIn(QStringLiteral("activeCards")).size(), 1, screen_helpers::kLoadedWaitMs);
        QCOMPARE(h.policyRequests(), before + 1);
        QTRY_VERIFY(!shown(QStringLiteral("policiesFailedTile")));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("storyCard_0")), screen_helpers::kLoadedWaitMs);
        QCOMPARE(storiesRepository->calls, 2);

        leaveAndComeBack();
        QTRY_COMPARE_WITH_TIMEOUT(h.policyRequests(), before + 2, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.loaded());
        QCOMPARE(storiesRepository->calls, 2);
    }

    // The tab shown again while its load runs starts no second load, and that load still gives up
    // 20 s after it started; the next return loads again.
    void aReturnDuringALoadStartsNoSecond() {
        Home h;
        h.serveThePolicies();
        h.server.on("GET", kPoliciesPath, TestBackend::never());
        h.registerAll();
        h.logIn();
        openTabs();
        QTRY_COMPARE_WITH_TIMEOUT(h.policyRequests(), 1, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->loading());
        h.clock.advance(10s);
        leaveAndComeBack();
        QVERIFY(h.main->loading());
        h.clock.advance(10s);
        QVERIFY(h.loaded());
        QCOMPARE(h.policyRequests(), 1);
        openActiveBlock();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("policiesFailedTile")), screen_helpers::kLoadedWaitMs);

        h.server.on("GET", kPoliciesPath, TestBackend::json(kOnePolicy));
        leaveAndComeBack();
        QTRY_COMPARE_WITH_TIMEOUT(cardsIn(QStringLiteral("activeCards")).size(), 1, screen_helpers::kLoadedWaitMs);
        QCOMPARE(h.policyRequests(), 2);
        QTRY_VERIFY(!shown(QStringLiteral("policiesFailedTile")));
    }

    // A tap made while the load that a return to the tab starts runs lands at once: the archive
    // opens with its cards and a card of the active group opens its page.
    void aTapDuringTheReturnLoadLands() {
        Home h;
        h.policies->answer << policy(1, 1) << policy(100, 0) << policy(101, 0);
        h.registerAll();
        h.logIn();
        openTabs();
        QVERIFY(h.loaded());
        openActiveBlock();
        QTRY_COMPARE_WITH_TIMEOUT(cardsIn(QStringLiteral("activeCards")).size(), 1, screen_helpers::kLoadedWaitMs);

        h.serveThePolicies();
        h.server.on("GET", kPoliciesPath, TestBackend::never());
        leaveAndComeBack();
        QTRY_COMPARE_WITH_TIMEOUT(h.policyRequests(), 1, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->loading());
        QQuickItem* archive = m_app.item(QStringLiteral("archiveBlock"));
        QVERIFY(archive);
        QVERIFY(!archive->property("expanded").toBool());
        m_app.press(screen_test::findItem(archive, QStringLiteral("expansionHeader")));
        QTRY_VERIFY_WITH_TIMEOUT(archive->property("showsOpen").toBool(), screen_helpers::kLoadedWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(cardsIn(QStringLiteral("archiveCards")).size(), 2, screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->loading());
        m_app.press(cardsIn(QStringLiteral("activeCards")).first());
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), QStringLiteral("PolicyDetailRoute"), screen_helpers::kLoadedWaitMs);
        QVERIFY(h.main->loading());
        h.clock.advance(MainScreenCubit::loadLimit);
        QVERIFY(h.loaded());
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"

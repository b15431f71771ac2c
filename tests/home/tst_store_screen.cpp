// The buy tab: which entries become cards on each platform and the gaps between them, and the
// screen offscreen over the app-wide store list (spinner until a load ends, cards, the analytics
// event and the link or the mortgage flow on a tap, the error snack bar keeping the list, the
// empty text). Fails on any QML warning.

#include "tests/home/home_fixture.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/store/presentation/store_sections_rows.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/stand_in_screen.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/store/store_routes.h"

#include <QtTest>

using namespace home_test;

namespace {
// `id` is a hash of the name, so equal names give equal ids. `isActive` is an int: 1 is active,
// and the rows treat 0 and 2 as inactive.
StoreEntity entry(const QString& name, int active = 1, const QString& url = {}) {
    StoreEntity e;
    e.id = qHash(name);
    e.isActive = active;
    e.name = name;
    e.title = name + QStringLiteral(" title");
    e.text = name + QStringLiteral(" text");
    e.url = url;
    return e;
}
// The rules hide these two names exactly on non-mobile platforms; the names are compared exactly.
const QString kSport = QString::fromUtf8("Страхование спортсменов");
const QString kStudents = QString::fromUtf8("Страхование иностранных студентов");

// "name:shown:mortgage:gap" per row.
QStringList describe(const QList<StoreCardRow>& rows) {
    // One string per row, "name:shown:mortgage:gap", so a whole card list compares as one
    // `QStringList`.
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1:%2:%3:%4").arg(r.name).arg(r.shown ? 1 : 0).arg(r.opensMortgage ? 1 : 0).arg(r.gapAfter);
    return out;
}
} // namespace

// Checks the pure card rules by table, then the store screen offscreen over the app-wide
// `StoreGlobalCubit`, with a fake repository whose `answer` decides each load.
class TestStoreScreen : public QObject {
    Q_OBJECT
    InMemorySecureStorage m_storage;
    // Logging for the cubit; its echo to stderr is switched off in `initTestCase`.
    TalkerService m_talker;
    std::shared_ptr<FakeStoreRepository> m_repository;
    // A new cubit per test, registered in the locator so the screen reads its list.
    std::shared_ptr<StoreGlobalCubit> m_cubit;
    std::shared_ptr<RecordingAnalytics> m_analytics;
    std::shared_ptr<RecordingLauncher> m_launcher;
    screen_helpers::RouterWindow m_app;

    void openStore() {
        // The mortgage flow's own page starts a draft in holders this test does not register.
        QVERIFY(m_app.open([](ScreenRegistry& r) {
            r.registerScreen(MortgageFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage());
            r.registerScreen(MortageCalculatorRoute::name, test_support::standInScreen());
        }));
        // A tab page, shown here as a plain page of the app's stack.
        const ScreenBinding page = m_app.screens->binding(StoreRoute::name);
        (void)m_app.router->pushScreen(page.component, page.build);
        // The store tab's page is pushed straight onto the router and must end up as the top
        // screen.
        QVERIFY(m_app.onTop(QStringLiteral("StoreScreen")));
    }
    // The spinner is inferred from a hidden list. This returns false if the list item is not found
    // at all.
    bool spinnerShown() {
        QQuickItem* list = m_app.item(QStringLiteral("storeList"));
        return list && !list->isVisible();
    }

private slots:
    void initTestCase() {
        m_talker.setEchoToStderr(false);
        screen_test::setUp();
    }
    void init() {
        screen_test::failOnWarnings();
        locator().reset();
        m_repository = std::make_shared<FakeStoreRepository>();
        m_cubit = std::make_shared<StoreGlobalCubit>(m_repository, m_storage, m_talker);
        m_analytics = std::make_shared<RecordingAnalytics>();
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
        locator().registerSingleton<StoreGlobalCubit>(m_cubit);
        locator().registerSingleton<AnalyticsService>(m_analytics);
    }
    // The window closes first, while the locator still holds the cubit and analytics it uses.
    void cleanup() {
        m_app.close();
        locator().reset();
        m_cubit.reset();
    }

    void cardRules_data() {
        QTest::addColumn<QList<StoreEntity>>("entries");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QStringList>("rows");
        // Used by the first two rows: "b" is inactive and "d" is last.
        const QList<StoreEntity> threeAndInactive{entry("a"), entry("b", 0), entry("c"), entry("d")};
        // On mobile an active card is followed by a gap of 24 and an inactive one by 0. On other
        // platforms every entry gets 6, hidden ones included. The last active entry is the
        // mortgage card.
        QTest::newRow("mobile: inactive hidden, gap 24 after active only, last is mortgage")
            << threeAndInactive << true << QStringList{"a:1:0:24", "b:0:0:0", "c:1:0:24", "d:1:1:24"};
        QTest::newRow("other: gap 6 after every entry")
            << threeAndInactive << false << QStringList{"a:1:0:6", "b:0:0:6", "c:1:0:6", "d:1:1:6"};
        // When the last entry is inactive, no card opens the mortgage flow, and "b" keeps its own
        // link.
        QTest::newRow("last inactive: no mortgage card, the one before opens its link")
            << QList<StoreEntity>{entry("a"), entry("b"), entry("c", 0)} << true
            << QStringList{"a:1:0:24", "b:1:0:24", "c:0:0:0"};
        // Any `isActive` other than 1 hides the card; here 2 does.
        QTest::newRow("is_active 2 counts as inactive")
            << QList<StoreEntity>{entry("a", 2), entry("b")} << true << QStringList{"a:0:0:0", "b:1:1:24"};
        QTest::newRow("other: two products hidden")
            << QList<StoreEntity>{entry(kSport), entry(kStudents), entry("c"), entry("d")} << false
            << QStringList{kSport + ":0:0:6", kStudents + ":0:0:6", "c:1:0:6", "d:1:1:6"};
        QTest::newRow("mobile: the two products shown")
            << QList<StoreEntity>{entry(kSport), entry(kStudents), entry("d")} << true
            << QStringList{kSport + ":1:0:24", kStudents + ":1:0:24", "d:1:1:24"};
        // The last entry stays shown as the mortgage card even when its name is one of the hidden
        // products.
        QTest::newRow("other: a hidden product that is last still shows as the mortgage card")
            << QList<StoreEntity>{entry("a"), entry(kSport)} << false << QStringList{"a:1:0:6", kSport + ":1:1:6"};
        // A trailing space makes the name differ, so the card is shown.
        QTest::newRow("similar name is not hidden")
            << QList<StoreEntity>{entry(kSport + " "), entry("z")} << false << QStringList{kSport + " :1:0:6", "z:1:1:6"};
        // No entries give no rows.
        QTest::newRow("empty") << QList<StoreEntity>{} << true << QStringList{};
    }
    void cardRules() {
        QFETCH(QList<StoreEntity>, entries);
        QFETCH(bool, mobile);
        QFETCH(QStringList, rows);
        // The rules take the entries and the platform flag and return one row per entry, in the
        // same order.
        QCOMPARE(describe(store_rules::rows(entries, mobile)), rows);
    }

    void cardsOpenTheirLinkOrTheMortgageFlow() {
        // Card 1 is inactive and card 3 is last, so card 3 opens the mortgage flow and its own
        // address must never be launched.
        m_repository->answer = [] {
            return QList<StoreEntity>{entry("OSAGO", 1, "https://lk.example/buy?openProductType=osago"),
                                      entry("Travel", 0, "https://travel.example"),
                                      entry("Site", 1, "https://marlevo.example/product"), entry("Mortgage", 1, "https://ignored.example")};
        };
        openStore();
        // Before the first load ends, the list is hidden behind the spinner.
        QVERIFY(spinnerShown()); // nothing loaded yet
        waitForTask(m_cubit->loadStoreSections(QStringLiteral("ru")));
        QTRY_VERIFY(m_app.item(QStringLiteral("storeList"))->isVisible());
        QTRY_VERIFY(m_app.item(QStringLiteral("storeCard_3")));
        // The inactive entry takes no room but its gap (none on this platform's rules for mobile).
        QCOMPARE(m_app.item(QStringLiteral("storeCard_1"))->height(), 6.0);
        QCOMPARE(m_app.item(QStringLiteral("storeCard_0"))->property("title").toString(), QStringLiteral("OSAGO title"));
        m_app.screenshot(QStringLiteral("store"));

        // A card that is not last opens its own link and sends an event naming the entry.
        m_app.press(QStringLiteral("storeCard_2"));
        QTRY_COMPARE(m_launcher->launched, QStringList{QStringLiteral("https://marlevo.example/product")});
        QCOMPARE(m_analytics->events, QStringList{QString::fromUtf8("Пользователь перешел в Купить - Site")});

        // The last card pushes the mortgage wrapper route and sends its event, but the launcher
        // records nothing new.
        m_app.press(QStringLiteral("storeCard_3"));
        QTRY_COMPARE(m_app.router->topPage()->routeName(), QStringLiteral("MortgageFlowWrapperRoute"));
        QCOMPARE(m_analytics->events.last(), QString::fromUtf8("Пользователь перешел в Купить - Mortgage"));
        QCOMPARE(m_launcher->launched.size(), 1); // the last card's own link is not opened
    }

    void failedLoadKeepsTheListAndShowsTheError() {
        // The list is loaded once before the screen opens, so the cards are there from the start.
        m_repository->answer = [] { return QList<StoreEntity>{entry("A", 1, "https://a.example"), entry("B")}; };
        waitForTask(m_cubit->loadStoreSections(QStringLiteral("ru")));
        openStore();
        QTRY_VERIFY(m_app.item(QStringLiteral("storeCard_1")));
        // Snack bars counted before the failing load, so only the new error is compared.
        const int bars = snackBarCount();
        // The next load throws; the cubit keeps the earlier list and reports the error.
        m_repository->answer = []() -> QList<StoreEntity> { throw std::runtime_error("offline"); };
        waitForTask(m_cubit->loadStoreSections(QStringLiteral("ru")));
        QTRY_COMPARE(snackBarTitles(bars), QStringList{translate(QStringLiteral("exc_checking_net"))});
        QVERIFY(m_app.item(QStringLiteral("storeList"))->isVisible());
        QVERIFY(m_app.item(QStringLiteral("storeCard_0"))->isVisible());
    }

    // A failed load with no earlier list hides the list and shows the empty text.
    void noListSaysToCheckTheConnection() {
        m_repository->answer = []() -> QList<StoreEntity> { throw std::runtime_error("offline"); };
        openStore();
        waitForTask(m_cubit->loadStoreSections(QStringLiteral("ru")));
        QTRY_VERIFY(m_app.item(QStringLiteral("storeEmptyText"))->isVisible());
        QVERIFY(!m_app.item(QStringLiteral("storeList"))->isVisible());
    }
};

QTEST_MAIN(TestStoreScreen)
#include "tst_store_screen.moc"

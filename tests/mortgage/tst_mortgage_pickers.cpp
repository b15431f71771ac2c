// The bank and city pickers offscreen inside the mortgage flow, through the real route table, on
// the loopback server: the letter-grouped list, search, a pick handed to the opener, a failed load
// with its retry, and the flow's exit dialog. Every test fails on any QML warning and leaves a
// picture of the page in the build folder.

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/stack_router.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/loopback_client.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/test_backend.h"

#include <QtTest>

using PickerApp = mortgage_flow::FlowApp;

// Each test gets a fresh PickerApp from init() and loses it in cleanup(), so no server answers,
// routes or pages carry over from one test to the next.
class TestMortgagePickers : public QObject {
    Q_OBJECT
    std::unique_ptr<PickerApp> m_app;
    // Dereferences m_app without a check, so it may only be called between init() and cleanup().
    PickerApp& app() { return *m_app; }

    // Every test calls this before pushing a picker: it shows the window, pushes the wrapper onto
    // the root router, then waits until the flow's own router exists and its top is the calculator
    // page, which is where a pick or a closed picker returns.
    void openFlow() {
        QVERIFY(app().show());
        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_VERIFY(app().flow());
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
    }

private slots:
    // Runs once before all tests, with the locale code ru; exitDialogLeavesTheFlow looks up its
    // confirm button by the translated "out" label.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        // Armed on each test before the app is built.
        screen_test::failOnWarnings();
        m_app = std::make_unique<PickerApp>();
    }
    void cleanup() {
        m_app.reset();
        // Destroying the app can queue objects with deleteLater; delivering DeferredDelete events
        // now removes them before warnings are checked and before the next test builds its app.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // The server sends the cities unsorted. Sorted by name they read Абакан, Абинск, Тверь, so
    // Тверь is listTile2 and the letters are А and Т.
    void cityPickedFromTheSearch() {
        app().server.on("GET", QStringLiteral("/api/v1/cities"), TestBackend::json(QByteArray(
            "{\"data\":[{\"name\":\"Тверь\",\"kladr\":\"6900000100000\"},{\"name\":\"Абакан\",\"kladr\":\"1900000100000\"},"
            "{\"name\":\"Абинск\",\"kladr\":\"2300000200000\"}]}")));
        openFlow();
        // Shared so the callback's copy and the test point at the same QVariant, which the test
        // reads after the tap.
        auto picked = std::make_shared<QVariant>();
        (void)app().flow()->push(MortgageCitySelectionRoute({.onTap = [picked](const QVariant& v) { *picked = v; }}));
        // Waiting for the third tile means all three rows are built.
        QTRY_VERIFY(app().item(QStringLiteral("listTile2")));
        QTest::qWait(300); // the push transition ends
        // Sorted by name, letters shown.
        int headers = 0;
        for (QQuickItem* i : screen_test::findItems(app().quick()->contentItem(), QStringLiteral("letterHeader")))
            headers += i->isVisible();
        QCOMPARE(headers, 2); // А and Т
        app().screenshot(QStringLiteral("mortgage_city_selection"));

        QVERIFY(app().type(QStringLiteral("searchField"), QStringLiteral("твЕ")));
        // The query matches Тверь regardless of case. Абакан's tile disappears, yet Тверь is still
        // tapped as listTile2, so a tile keeps its index from the full sorted list while filtered.
        QTRY_VERIFY(!app().item(QStringLiteral("listTile0")));
        app().tap(QStringLiteral("listTile2"));
        // The pick reaches the opener as a CityEntity inside the QVariant, and the picker then
        // closes back to the calculator.
        QTRY_VERIFY(picked->isValid());
        QCOMPARE(picked->value<CityEntity>().name, QStringLiteral("Тверь"));
        QCOMPARE(picked->value<CityEntity>().kladr, QStringLiteral("6900000100000"));
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
    }

    // The only city does not contain "zz", so the list empties and the emptyList placeholder takes
    // its place.
    void searchWithoutMatches() {
        app().server.on("GET", QStringLiteral("/api/v1/cities"),
                        TestBackend::json(QByteArray("{\"data\":[{\"name\":\"Тверь\",\"kladr\":\"1\"}]}")));
        openFlow();
        (void)app().flow()->push(MortgageCitySelectionRoute({.onTap = [](const QVariant&) {}}));
        QTRY_VERIFY(app().item(QStringLiteral("listTile0")));
        QVERIFY(app().type(QStringLiteral("searchField"), QStringLiteral("zz")));
        QTRY_VERIFY(app().item(QStringLiteral("emptyList")));
        app().screenshot(QStringLiteral("mortgage_city_selection_nothing_found"));
    }

    void failedBankListRetried() {
        // The first banks request fails with status 500, which must bring up the retry button.
        app().server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray("{\"message\":\"down\"}"), 500));
        openFlow();
        auto picked = std::make_shared<QVariant>();
        (void)app().flow()->push(MortgageBankSelectionRoute({.onTap = [picked](const QVariant& v) { *picked = v; }}));
        QTRY_VERIFY(app().item(QStringLiteral("retryButton")));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_bank_selection_error"));

        // The retry receives this later answer for the same path, as the wait for listTile0 below
        // requires.
        app().server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray(mortgage_samples::kBanksAnswer)));
        app().tap(QStringLiteral("retryButton"));
        QTRY_VERIFY(app().item(QStringLiteral("listTile0")));
        // Without letters: no headers.
        QVERIFY(!app().item(QStringLiteral("letterHeader")));
        app().screenshot(QStringLiteral("mortgage_bank_selection"));
        app().tap(QStringLiteral("listTile0"));
        QTRY_VERIFY(picked->isValid());
        // In the sample answer the bank behind the first tile has aisId 11.
        QCOMPARE(picked->value<BankEntity>().aisId, qint64(11));
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
    }

    // The exit action on a picker page opens the dialog; confirming it leaves the whole mortgage
    // flow, not only the picker, so the root router's top goes back to RootRoute.
    void exitDialogLeavesTheFlow() {
        app().server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray(mortgage_samples::kBanksAnswer)));
        openFlow();
        (void)app().flow()->push(MortgageBankSelectionRoute({.onTap = [](const QVariant&) {}}));
        QTRY_VERIFY(app().item(QStringLiteral("listTile0")));
        // Lets the push transition finish before the exit action is tapped.
        QTest::qWait(300);
        app().tap(QStringLiteral("mortgageOutAction"));
        QTRY_VERIFY(app().item(QStringLiteral("MortgageExitDialog")));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_exit_dialog"));
        QVERIFY(screen_test::tapAccessible(app().quick(), translate(QStringLiteral("out")).toUpper()));
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));
    }
};

QTEST_MAIN(TestMortgagePickers)
#include "tst_mortgage_pickers.moc"

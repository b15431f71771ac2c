// The vehicle steps and the vehicle document drawn offscreen through the app's route table and
// router against the loopback back end: one purchase from the buy sheet to the insured step (a
// screenshot of each of the seven screens), then the vehicle changed from the draft's timeline.
// Any QML warning fails the test.

#include "features/osago/osago_module.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/screen_test.h"
#include "tests/support/wait_for_task.h"
#include "vehicle_fixture.h"
#include "features/osago/osago_routes.h"

#include <QDir>
#include <QSet>

using namespace vehicle_fixture;
using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;

namespace {
const char* const kCategories = R"({"data":[{"id":640189240,"name":"Легковой"},{"id":640183000,"name":"Грузовой"},
    {"id":640210140,"name":"Мотоцикл"}]})";
const char* const kMakes = R"({"data":[{"id":640100001,"type_id":640189240,"name":"Kaiyi"},
    {"id":640100002,"type_id":640189240,"name":"Kia"},{"id":640100003,"type_id":640189240,"name":"Lada"}]})";
const char* const kModels = R"({"data":[{"id":640110001,"type_id":640100001,"name":"X3"},
    {"id":640110002,"type_id":640100001,"name":"X7"}]})";
} // namespace

class TestOSAGOVehicleScreens : public QObject {
    Q_OBJECT
    VirtualClock m_overlayClock;
    // Rebuilt for each test in init and released last in cleanup. It gives the cubits and screens
    // the loopback server, the clock, the repository, the HTTP client and the talker.
    std::unique_ptr<Backend> m_b;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    // The same instance is registered in the locator, so the screens and the test read and write
    // one list of drafts.
    std::shared_ptr<OSAGODraftCubit> m_drafts;
    // Registered as the locator's singleton, so the state the vehicle document screen leaves can
    // be compared with the draft's copy after saving.
    std::shared_ptr<OSAGOVehicleInformationCubit> m_document;
    RouterWindow m_app;

    QQuickWindow* window() { return m_app.window(); }
    // Returns the router view's current page. It is null while the view named "routerView" is not
    // built yet, and then every lookup through item() returns null too.
    QQuickItem* current() {
        QQuickItem* view = findItem(window()->contentItem(), QStringLiteral("routerView"));
        return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // On the top screen only: the screens below keep their items.
    QQuickItem* item(const QString& name) { return findItem(current(), name); }
    // Waits up to five seconds until the page on top has this objectName and is visible. A page
    // that is pushed but still hidden does not count.
    bool onTop(const QString& screenName) {
        return QTest::qWaitFor([&] { return current() && current()->objectName() == screenName && current()->isVisible(); },
                               5000);
    }
    // Returns a copy of the current draft, so a value taken before an action can be compared with
    // one taken after it.
    const OSAGODraftEntity draft() const { return m_drafts->getCurrentDraftItem(); }

    // Category, make by search, model, year, power, purpose: the vehicle document on top.
    void passTheChain(bool screenshots, bool fromTimeline) {
        QVERIFY(onTop(QStringLiteral("OSAGOVehicleCategoryScreen")));
        QTRY_VERIFY(item(QStringLiteral("listTile0")));
        if (screenshots) m_app.screenshot(QStringLiteral("OSAGOVehicleCategoryScreen"));
        m_app.press(QStringLiteral("listTile1")); // Легковой (the list is sorted by name)

        QVERIFY(onTop(QStringLiteral("OSAGOCarModelScreen")));
        QTRY_VERIFY(item(QStringLiteral("listTile0")));
        // From the timeline the search opens filled with the make picked before, so nothing is
        // typed. In the first pass "ka" is typed, and of the three makes only Kaiyi contains it.
        if (fromTimeline) {
            QCOMPARE(m_app.fieldText(QStringLiteral("searchField")), QStringLiteral("Kaiyi"));
        } else {
            m_app.type(QStringLiteral("searchField"), QStringLiteral("ka"));
            // Waiting for row 1 to go proves that the filter has run, so the tap on row 0 hits
            // Kaiyi and not the first row of the whole list.
            QTRY_VERIFY(!item(QStringLiteral("listTile1")));
        }
        if (screenshots) m_app.screenshot(QStringLiteral("OSAGOCarModelScreen"));
        m_app.press(QStringLiteral("listTile0")); // Kaiyi, the only make with "ka"

        QVERIFY(onTop(QStringLiteral("OSAGOAutomobileModelScreen")));
        QTRY_VERIFY(item(QStringLiteral("listTile0")));
        if (screenshots) m_app.screenshot(QStringLiteral("OSAGOAutomobileModelScreen"));
        m_app.press(QStringLiteral("listTile0")); // X3

        QVERIFY(onTop(QStringLiteral("OSAGOYearOfIssueScreen")));
        if (screenshots) m_app.screenshot(QStringLiteral("OSAGOYearOfIssueScreen"));
        // The year list starts at the clock's current year and goes down one year per row, so row
        // 6 is 2020. The purpose nameplate and the stored identifier both check that year.
        m_app.press(QStringLiteral("listTile6")); // 2026 - 6

        QVERIFY(onTop(QStringLiteral("OSAGOVehiclePropertiesScreen")));
        // Only the first pass types a value. From the timeline the field opens with the 150
        // entered before.
        if (!fromTimeline) {
            // A value out of range is refused by the field.
            m_app.type(QStringLiteral("valueField"), QStringLiteral("15"));
            m_app.press(QStringLiteral("furtherButton"));
            QTRY_VERIFY(!findItem(item("valueField"), "fieldError")->property("text").toString().isEmpty());
            QVERIFY(onTop(QStringLiteral("OSAGOVehiclePropertiesScreen")));
            typeText(window(), QStringLiteral("0"));
        }
        // Both passes must reach the purpose step with 150 in the field.
        QCOMPARE(m_app.fieldText(QStringLiteral("valueField")), QStringLiteral("150"));
        if (screenshots) m_app.screenshot(QStringLiteral("OSAGOVehiclePropertiesScreen"));
        m_app.press(QStringLiteral("furtherButton"));

        QVERIFY(onTop(QStringLiteral("OSAGOPurposeUsingVehicleScreen")));
        // The purpose list appears only after a pause on the backend clock. The test waits until
        // something sleeps on that clock, then advances it one second to release the list.
        QTRY_VERIFY(m_b->clock.sleepers() > 0);
        m_b->clock.advance(1s);
        QTRY_VERIFY(item(QStringLiteral("listTile0")));
        // The nameplate joins make, model, year and power with " • ", followed by the lower-cased
        // translated unit.
        QCOMPARE(findItem(item("nameplate"), "nameplateText")->property("text").toString(),
                 QStringLiteral("Kaiyi • X3 • 2020 • 150 ") + translate("h_p").toLower());
        if (screenshots) m_app.screenshot(QStringLiteral("OSAGOPurposeUsingVehicleScreen"));
        // Row 0 is the only purpose, and tapping it writes the whole chain into the draft.
        m_app.press(QStringLiteral("listTile0"));
    }

private slots:
    void initTestCase() {
        setUp(); // the handler and the Russian texts
        // A fixed screen size of 375 by 812 for the layout and the screenshots.
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        // Overlay animations run on the virtual clock, so the tests advance it instead of waiting
        // in real time.
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void init() {
        // Warnings left by the previous test are cleared, so the check in cleanup sees only this
        // test's warnings.
        warnings().clear();
        locator().reset();
        m_b = std::make_unique<Backend>();
        m_b->server.on("GET", "/api/v1/productOsago/auto/type", jsonText(kCategories));
        m_b->server.on("GET", "/api/v1/productOsago/auto/marka", jsonText(kMakes));
        m_b->server.on("GET", "/api/v1/productOsago/auto/model", jsonText(kModels));
        // The flow screens read time from the backend clock. Cleanup sets it back to null before
        // the backend is destroyed.
        OSAGOFlowScreens::setClock(&m_b->clock);
        m_storage = std::make_shared<InMemorySecureStorage>();
        m_drafts = std::make_shared<OSAGODraftCubit>(m_b->repository, *m_storage, m_b->talker, m_b->clock);
        m_document = std::make_shared<OSAGOVehicleInformationCubit>(*m_storage, m_b->talker);
        locator().registerSingleton<IAppSecureStorage>(m_storage);
        locator().registerSingleton<OSAGODraftCubit>(m_drafts);
        installOSAGOHelpers();
        locator().registerSingleton<OSAGOVehicleInformationCubit>(m_document);
        std::shared_ptr<OSAGORepository> repository = m_b->repository;
        // The factory hands out the same repository on every call, so every screen talks to this
        // test's loopback server.
        locator().registerFactory<OSAGORepository>([repository] { return repository; });
        // The insured step the chain ends at: its scanner and the (empty) session.
        DioContainer* dio = m_b->dio.get();
        // Each resolve builds a new scanner repository over the backend's HTTP client.
        locator().registerFactory<ScanDocumentRepository>([dio]() -> std::shared_ptr<ScanDocumentRepository> {
            return std::make_shared<ScanDocumentNetworkRepository>(*dio);
        });
        auto auth = std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(m_b->dio->client()));
        // An auth cubit over the loopback client with empty storage. With no session, no request
        // carries an Authorization header, which the test checks.
        locator().registerSingleton<AuthGlobalCubit>(
            std::make_shared<AuthGlobalCubit>(auth, nullptr, *m_b->dio, *m_storage, m_b->talker));
        // The window opens after every registration because the screens resolve their dependencies
        // when they are built.
        QVERIFY(m_app.open());
    }
    void cleanup() {
        // Teardown order: sheets and overlays are closed, and the overlay clock runs 30 s in 5 s
        // steps so their animations finish. The window closes before the locator and the cubits
        // are released, and the backend goes last because the cubits refer to its clock and
        // repository.
        OSAGOBuyModal::instance().closeBuySheets();
        OverlayService::instance().dismissAll();
        for (int i = 0; i < 6; ++i) m_overlayClock.advance(5s);
        QTest::qWait(50);
        m_app.close();
        locator().reset();
        m_drafts.reset();
        m_document.reset();
        OSAGOFlowScreens::setClock(nullptr);
        m_b.reset();
        // Runs after teardown, so warnings raised while closing also fail the test.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void purchaseFromTheBuySheetThenChangeFromTheTimeline() {
        // The buy sheet starts a new draft and opens the first vehicle step.
        OSAGOBuyModal::instance().show(window()->contentItem(), m_app.router.get());
        QVERIFY(m_app.sheetSettled());
        QQuickItem* buy = findItem(window()->contentItem(), QStringLiteral("osagoBuyButton"));
        QVERIFY(buy);
        tap(window(), buy);
        // The buy button creates exactly one draft. Its index is kept to open the same draft's
        // timeline later.
        QTRY_COMPARE(m_drafts->state().draftCount(), 1);
        const int index = *m_drafts->state().currentOSAGODraftIndex;
        // Lets the buy sheet finish closing before the first vehicle step is checked.
        m_overlayClock.advance(1s);
        passTheChain(true, false);

        // The chain wrote the vehicle once, at the purpose.
        QVERIFY(onTop(QStringLiteral("OSAGOVehicleInformationScreen")));
        const auto vehicle = draft().osagoVehicleState;
        QVERIFY(vehicle && vehicle->osagoEntity);
        const OSAGOVehicleEntity& v = *vehicle->osagoEntity;
        const QList<std::optional<double>> ids{v.vehicleCategory->identifier, v.carModel->identifier,
                                              v.automobileModel->identifier, v.yearOfIssue->identifier,
                                              v.vehicleProperties->identifier, v.thePurposeOfUsingTheVehicle->identifier};
        // In order: category, make, model, year 2020, power 150 and the purpose's identifier. Year
        // and power are stored as identifiers too.
        QCOMPARE(ids, (QList<std::optional<double>>{640189240, 640100001, 640110001, 2020, 150, 640254020}));
        // The chain was opened from the buy sheet and not from a timeline, so the vehicle is
        // stored with isDraft false.
        QCOMPARE(vehicle->isDraft, std::optional(false));
        // Makes are requested with the picked category's id and models with the picked make's id.
        QCOMPARE(m_b->server.requestsTo("/api/v1/productOsago/auto/marka").last().queryValue("type_id"), QStringLiteral("640189240"));
        QCOMPARE(m_b->server.requestsTo("/api/v1/productOsago/auto/model").last().queryValue("marka_id"), QStringLiteral("640100001"));
        for (const auto& r : m_b->server.requests()) QVERIFY(!r.hasHeader("Authorization"));

        // The vehicle document: the certificate, a lower-case VIN, the plate and the country.
        QCOMPARE(item(QStringLiteral("saveButton"))->property("text").toString(), translate("further"));
        // Each field has its own name for assistive technology: the VIN is not a second "number".
        QStringList fields;
        // Collects the accessible names of all shown editable text fields.
        for (QAccessibleInterface* n : assistive::shownNodes(window()))
            if (n->role() == QAccessible::EditableText) fields << n->text(QAccessible::Name);
        // The set has the list's size only if no two fields share a name.
        QCOMPARE(QSet<QString>(fields.begin(), fields.end()).size(), fields.size());
        QVERIFY2(fields.contains(translate("number_vin")) && fields.contains(translate("number")), qPrintable(fields.join(" | ")));
        QVERIFY(findItem(item("chip0"), "chipText"));
        // Series and VIN are upper-cased as they are typed, and so is the plate (stored as
        // A123BC77).
        m_app.type(QStringLiteral("seriesField"), QStringLiteral("77ab"));
        QCOMPARE(m_app.fieldText(QStringLiteral("seriesField")), QStringLiteral("77AB"));
        m_app.type(QStringLiteral("numberField"), QStringLiteral("123456"));
        m_app.type(QStringLiteral("dateField"), QStringLiteral("10102020"));
        m_app.type(QStringLiteral("vinField"), QStringLiteral("xta21000000000001"));
        QCOMPARE(m_app.fieldText(QStringLiteral("vinField")), QStringLiteral("XTA21000000000001"));
        m_app.type(QStringLiteral("stateRoomField"), QStringLiteral("a123bc77"));
        // Opens the country picker sheet, where row 0 is Russia, as the field text afterwards
        // confirms.
        m_app.press(QStringLiteral("countryField"));
        QVERIFY(m_app.sheetSettled());
        QQuickItem* russia = findItem(window()->contentItem(), QStringLiteral("pickerRow0"));
        QVERIFY(russia);
        tap(window(), russia);
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("countryField")), translate("russia"));
        // Lets the picker sheet finish closing before the screenshot.
        m_overlayClock.advance(1s);
        m_app.screenshot(QStringLiteral("OSAGOVehicleInformationScreen"));
        m_app.press(QStringLiteral("saveButton"));
        // Saving the document moves on to the insured route.
        QTRY_COMPARE(m_app.router->topPage()->routeName(), OSAGOInsuredRoute::name);
        const auto document = draft().osagoVehicleInformationState;
        QVERIFY(document);
        QCOMPARE(document->documentType, std::optional<QString>(QStringLiteral("STS")));
        QCOMPARE(document->idNumber, std::optional<QString>(QStringLiteral("XTA21000000000001")));
        QCOMPARE(document->idIdentifier, std::optional(translate("vin")));
        QCOMPARE(document->registrationSeries, std::optional<QString>(QStringLiteral("77AB")));
        QCOMPARE(document->identifierStateRoom, std::optional<QString>(QStringLiteral("A123BC77")));
        QCOMPARE(document->identifierCountry, std::optional(translate("russia")));
        // The document cubit's state must equal the copy stored in the draft.
        QCOMPARE(m_document->state(), *document);

        // From the draft's timeline, with a price: the vehicle item opens the chain again.
        OSAGODraftPatch priced;
        // Gives the draft a price, so the test can show that backing out keeps it and that a full
        // pass drops it.
        priced.osagoAgrCalcEntity = premium();
        m_drafts->updateDraftListItem(priced);
        OSAGOBuyModal::instance().closeBuySheets(); // the purchase was left for the root page
        // The stack goes back to root, and the same draft's timeline is pushed over it.
        m_app.router->popUntilRoot();
        m_overlayClock.advance(1s);
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        // The page and the depth are kept to prove that the finished chain returns to this very
        // page.
        RoutePage* timeline = m_app.router->topPage();
        const int depth = m_app.router->depth();
        const OSAGODraftEntity before = draft();
        // The vehicle nameplate's area on the timeline opens the category step of the chain.
        m_app.press(findItem(item("nameplate0_0"), "nameplateArea"));
        QVERIFY(onTop(QStringLiteral("OSAGOVehicleCategoryScreen")));
        QTRY_VERIFY(item(QStringLiteral("listTile1")));
        // The category picked before carries a "•" in its title.
        QVERIFY(findItem(item("listTile1"), "forwardTileTitle")->property("text").toString().contains(QStringLiteral("•")));
        m_app.press(QStringLiteral("listTile1")); // the same category
        QVERIFY(onTop(QStringLiteral("OSAGOCarModelScreen")));
        QTRY_VERIFY(item(QStringLiteral("listTile0")));
        // The search opens filled with the make picked before, which leaves a single row.
        QCOMPARE(m_app.fieldText(QStringLiteral("searchField")), QStringLiteral("Kaiyi"));
        QVERIFY(!item(QStringLiteral("listTile1")));
        QVERIFY(findItem(item("listTile0"), "forwardTileTitle")->property("text").toString().contains(QStringLiteral("•")));

        // Backing out leaves the draft as it was, price included.
        QVERIFY(m_app.router->pop());
        QVERIFY(m_app.router->pop());
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        // Nothing was written midway, price included.
        QCOMPARE(draft(), before);

        // Through the whole chain again: back on the same timeline page, the price gone.
        m_app.press(findItem(item("nameplate0_0"), "nameplateArea"));
        passTheChain(false, true);
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        // The same page object at the same depth: the chain's pages are gone and no second
        // timeline was pushed.
        QCOMPARE(m_app.router->topPage(), timeline);
        QCOMPARE(m_app.router->depth(), depth);
        // Opened again: the page reads the changed draft as when it was first opened.
        auto* timelineModel = timeline->scope()->findChild<OSAGOTimelineViewModel*>();
        QVERIFY(timelineModel);
        QCOMPARE(timelineModel->openingDraft(), draft());
        // The chain's write drops the price. isDraft is now true because the chain was opened from
        // the timeline, and the vehicle document stays untouched.
        QVERIFY(!draft().osagoAgrCalcEntity);
        QCOMPARE(draft().osagoVehicleState->isDraft, std::optional(true));
        QCOMPARE(draft().osagoVehicleInformationState, before.osagoVehicleInformationState);
    }

    // A later step whose holder is gone (or closed) cannot be opened: the navigation fails.
    void stepWithoutItsHolderFails() {
        m_drafts->addNewListItemAndSetCurrentIndex();
        // A reference to a holder that is destroyed at the end of the inner block reads as empty
        // afterwards.
        HolderRef<OSAGOVehicleCubit> gone;
        {
            OSAGOVehicleCubit holder(false);
            gone = &holder;
        }
        QVERIFY(!gone);
        OSAGOVehicleCubit closed(false);
        closed.close();
        // Both a dangling reference and one to a closed holder are pushed; each must fail the same
        // way.
        for (const HolderRef<OSAGOVehicleCubit>& ref : {gone, HolderRef<OSAGOVehicleCubit>(&closed)}) {
            std::optional<NavigationError::Kind> failure;
            try {
                // The push is awaited for up to two seconds, and the failure arrives as a
                // NavigationError thrown out of waitForTask.
                waitForTask(m_app.router->push(OSAGOYearOfIssueRoute({.osagoVehicleCubit = ref})), 2s);
            } catch (const NavigationError& e) {
                failure = e.kind();
            }
            QCOMPARE(failure, std::optional(NavigationError::Kind::pageBuildFailed));
            // No page was added, so only the root page remains.
            QCOMPARE(m_app.router->depth(), 1);
        }
    }
};

QTEST_MAIN(TestOSAGOVehicleScreens)
#include "tst_osago_vehicle_screens.moc"

// What the OSAGO parts do when used: the buy sheet's button (a new current draft and the first
// step, the sheet back when the customer returns, but not after "out" or a payment), the draft
// card's and the timeline row's removal (always of the shown draft's id; cancel changes nothing),
// opening a draft, the bonus-malus tile and the store button of the empty drafts block (the store page).

#include "features/osago/osago_module.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "features/kbm/kbm_routes.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/kbm/domain/kbm_request_repository.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/buy/osago_draft_actions.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "features/osago/presentation/timeline/osago_out_dialog.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/store/presentation/store_pages.h"
#include "features/store/presentation/store_screen_model.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/deferred_work.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/stand_in_screen.h"
#include "tests/home/home_fixture.h"
#include "features/data_from_api/data_from_api_module.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Analytics double that keeps every sent event name in order, so a test can check that an action
// reported exactly one event; init waits on answerLater before finishing.
class RecordingAnalytics : public AnalyticsService {
public:
    QStringList events;
    QCoro::Task<> init() override { co_await test_support::answerLater(); }
    void sendEvent(const QString& name) override { events << name; }
};

// The bonus-malus history the flow opens on: nobody filed a request.
class NoKbmRequests : public KBMRequestRepository {
public:
    // Each call waits on answerLater before answering, and every answer is empty: no previous
    // requests and empty details.
    QCoro::Task<QList<PreviousKBMRequestEntity>> fetchPreviousKBMRequest() override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<> sendKBMRequest(KBMRequestEntity) override { co_await test_support::answerLater(); }
    QCoro::Task<KbmRequestDetailsEntity> fetchKbmRequestDetails(QString) override {
        co_await test_support::answerLater();
        co_return {};
    }
};

// Display names of the router's pages in the order pages() gives them, used to compare whole
// stacks.
QStringList names(const StackRouter& router) {
    QStringList out;
    for (RoutePage* p : router.pages()) out << p->displayName();
    return out;
}

// Draft ids in list order; an absent list gives an empty result through value_or.
QStringList ids(const OSAGODraftCubit& drafts) {
    QStringList out;
    for (const auto& d : drafts.state().osagoDraftList.value_or(QList<OSAGODraftEntity>())) out << d.id;
    return out;
}
} // namespace

class TestOSAGOKitActions : public QObject {
    Q_OBJECT

    std::unique_ptr<InMemorySecureStorage> m_storage;
    std::unique_ptr<TalkerService> m_talker;
    std::unique_ptr<VirtualClock> m_clock;
    std::shared_ptr<OSAGODraftCubit> m_drafts;
    std::shared_ptr<RecordingAnalytics> m_analytics;
    std::unique_ptr<ScreenRegistry> m_screens;
    std::unique_ptr<AppAutoRouter> m_router;

    OverlayService& overlays() { return OverlayService::instance(); }
    // Returns the buy sheet currently open, or null; tests read a null result as "no sheet shown".
    ModalHandle* sheet() { return OSAGOBuyModal::instance().openSheet(); }
    // Page results reach their waiters on the next turn of the event loop.
    void settle() {
        // Several passes let a result that queues more work on delivery also arrive before the
        // test checks.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Each new draft becomes the current one, and the virtual clock moves a second between drafts
    // so their creation times differ.
    QStringList addDrafts(int n) {
        for (int i = 0; i < n; ++i) {
            m_drafts->addNewListItemAndSetCurrentIndex();
            m_clock->advance(1s);
        }
        return ids(*m_drafts);
    }
    RemoveConfirmation* confirmationOf(ModalHandle* dialog) {
        // The remove dialog exposes its confirmation object as the "confirmation" property; the
        // cast gives null when the property is missing or of another type.
        return qobject_cast<RemoveConfirmation*>(dialog->properties().value("confirmation").value<QObject*>());
    }

private slots:
    void initTestCase() {
        auto& loc = Localization::instance();
        loc.loadTables();
        loc.setLocale(QStringLiteral("ru"));
    }
    // Every test gets fresh storage, logger, clock and draft cubit, and the overlay service runs
    // on the same virtual clock; the services go into the locator before the router starts, so
    // screens it builds find them.
    void init() {
        m_storage = std::make_unique<InMemorySecureStorage>();
        m_talker = std::make_unique<TalkerService>();
        // Keeps log output off stderr so test output stays readable.
        m_talker->setEchoToStderr(false);
        m_clock = std::make_unique<VirtualClock>();
        overlays().setClock(m_clock.get());
        m_drafts = std::make_shared<OSAGODraftCubit>(nullptr, *m_storage, *m_talker, *m_clock);
        m_analytics = std::make_shared<RecordingAnalytics>();
        locator().registerSingleton<OSAGODraftCubit>(m_drafts);
        installOSAGOHelpers();
        locator().registerSingleton<AnalyticsService>(m_analytics);
        locator().registerFactory<KBMRequestRepository>(
            []() -> std::shared_ptr<KBMRequestRepository> { return std::make_shared<NoKbmRequests>(); });
        m_screens = std::make_unique<ScreenRegistry>();
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        registerAppScreens(*m_screens);
        // The sheet only opens the first vehicle step; that page's own list is not looked at here.
        m_screens->registerScreen(OSAGOVehicleCategoryRoute::name, test_support::standInScreen());
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        m_router->start();
    }
    // Closes buy sheets and overlays, moves the clock and settles so timed closings finish, then
    // fails the test if any modal is still there; the router goes before the locator is cleared
    // and the deferred work is finished.
    void cleanup() {
        OSAGOBuyModal::instance().closeBuySheets();
        overlays().dismissAll();
        m_clock->advance(1s);
        settle();
        QCOMPARE(overlays().modals()->rowCount(), 0);
        m_router.reset();
        locator().reset();
        m_drafts.reset();
        test_support::finishDeferredWork();
        overlays().setClock(nullptr);
    }

    // ---- buy sheet ------------------------------------------------------------------------------

    void buyTwiceMakesTwoDraftsAndOpensTheFirstStepEachTime() {
        OSAGOBuyModal::showOSAGOBuyModal(LinkContext{m_router.get(), nullptr});
        ModalHandle* first = sheet();
        QVERIFY(first);
        first->close(QStringLiteral("buy"));
        settle();
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "OSAGOVehicleCategoryRoute"}));
        const auto* args = m_router->topPage()->route().args<OSAGOVehicleCategoryRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->isDraft, false);
        QCOMPARE(ids(*m_drafts).size(), 1);
        QCOMPARE(m_drafts->state().currentOSAGODraftIndex, std::optional<int>(0));
        QVERIFY(!sheet()); // stepped aside while the step is shown

        // Five virtual seconds pass so the second draft's creation time is strictly later than the
        // first.
        m_clock->advance(5s);
        QVERIFY(m_router->pop()); // the customer comes back from the first step
        settle();
        ModalHandle* second = sheet();
        QVERIFY(second);
        QVERIFY(!second->closing());
        second->close(QStringLiteral("buy"));
        settle();

        const auto list = *m_drafts->state().osagoDraftList;
        QCOMPARE(list.size(), 2);
        QVERIFY(!list[0].id.isEmpty());
        QVERIFY(list[0].id != list[1].id);
        QVERIFY(list[0].dateTimeCreate < list[1].dateTimeCreate);
        QCOMPARE(m_drafts->state().currentOSAGODraftIndex, std::optional<int>(1));
        QCOMPARE(names(*m_router), (QStringList{"RootRoute", "OSAGOVehicleCategoryRoute"}));
    }

    // Dismissing creates no draft list at all and pushes no page.
    void closingTheSheetStartsNothing() {
        OSAGOBuyModal::showOSAGOBuyModal(LinkContext{m_router.get(), nullptr});
        QVERIFY(sheet());
        sheet()->dismiss();
        settle();
        QVERIFY(!sheet());
        QVERIFY(!m_drafts->state().osagoDraftList);
        QCOMPARE(m_router->depth(), 1);
    }

    // The app's links reach the sheet through the hook; leaving the purchase for the root page
    // (closeBuySheets) keeps it from coming back.
    void linksOpenTheSheetAndLeavingThePurchaseEndsIt() {
        // After install, an app link opens the sheet; buying pushes the first step (depth 2), and
        // leaving for the root after closeBuySheets keeps the sheet away while the draft remains.
        OSAGOBuyModal::install();
        RoutingUtils::openUrlReported(QStringLiteral("https://example.ru/osago?openProductType=vadEdode"),
                                      LinkContext{m_router.get(), nullptr});
        settle();
        QVERIFY(sheet());
        sheet()->close(QStringLiteral("buy"));
        settle();
        QCOMPARE(m_router->depth(), 2);
        OSAGOBuyModal::instance().closeBuySheets();
        m_router->popUntilRoot();
        settle();
        QVERIFY(!sheet());
        QCOMPARE(ids(*m_drafts).size(), 1); // the draft stays
        // Empties the show-sheet hook so later tests start without it.
        RoutingUtils::setShowOSAGOBuyModal({});
    }

    // Confirmed "out" and a paid policy both return to the root page, over which the sheet was
    // opened: the sheet must not come back there.
    void leavingThePurchaseForTheRootDoesNotBringTheSheetBack_data() {
        QTest::addColumn<bool>("paid");
        QTest::newRow("out confirmed") << false;
        QTest::newRow("payment succeeded") << true;
    }
    // Both paths start from the timeline pushed over the first step; afterwards only the root page
    // remains and the sheet stays closed, even after five more virtual seconds.
    void leavingThePurchaseForTheRootDoesNotBringTheSheetBack() {
        QFETCH(bool, paid);
        OSAGOBuyModal::showOSAGOBuyModal(LinkContext{m_router.get(), nullptr});
        sheet()->close(QStringLiteral("buy"));
        settle();
        QVERIFY(m_router->pushNamed(OSAGOTimelineRoute::name, {{"index", 0}}));
        RoutePage* timelinePage = m_router->topPage();
        QCOMPARE(timelinePage->routeName(), OSAGOTimelineRoute::name);
        QVERIFY(!sheet());

        FakeWebPageBackend engine;
        if (paid) {
            auto* timeline = timelinePage->properties().value("viewModel").value<OSAGOTimelineViewModel*>();
            QVERIFY(timeline);
            // The fake engine is scripted to load the payment address and then an address carrying
            // an order id; attaching the controller plays that script, after which the paid draft
            // is removed.
            timeline->openPaymentPage(QStringLiteral("https://pay.example/1"));
            RoutePage* payment = m_router->topPage();
            QCOMPARE(payment->component(), AppWebViewPage::url());
            auto* controller = payment->properties().value("controller").value<AppWebViewController*>();
            QVERIFY(controller);
            engine.script = {QUrl("https://pay.example/1"), QUrl("https://pay.example/ok?orderId=7")};
            controller->attach(&engine);
            QVERIFY(ids(*m_drafts).isEmpty()); // the paid draft is gone
        } else {
            OSAGOExit::instance().leave(timelinePage->router());
        }
        settle();
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
        QVERIFY(!sheet());
        m_clock->advance(5s);
        settle();
        QVERIFY(!sheet());
    }

    // ---- removal --------------------------------------------------------------------------------

    void cardRemovalAsksAndRemovesTheShownDraftOnly() {
        // Three drafts with the last one current and the middle one shown; cancelling the dialog
        // leaves the list and the current index as they were.
        const QStringList all = addDrafts(3);
        m_drafts->setCurrentIndex(2);
        const QString shown = all[1];

        ModalHandle* cancelled = OSAGODraftActions::instance().removeDraft(m_drafts.get(), shown);
        QVERIFY(confirmationOf(cancelled));
        QCOMPARE(cancelled->properties().value("title").toString(), translate("remove_draft"));
        cancelled->dismiss();
        QCOMPARE(ids(*m_drafts), all);
        QCOMPARE(m_drafts->state().currentOSAGODraftIndex, std::optional<int>(2));

        // Another draft is removed while the dialog is open; confirming still removes the shown
        // id, leaving only the third draft, and the current index drops from 2 to 0 because it
        // follows that same draft.
        ModalHandle* dialog = OSAGODraftActions::instance().removeDraft(m_drafts.get(), shown);
        // The list changes while the dialog is open: the shown draft is still the one removed.
        m_drafts->removeItemListToId(all[0]);
        confirmationOf(dialog)->confirm();
        QVERIFY(dialog->closing());
        QVERIFY(!dialog->cancelled());
        QCOMPARE(ids(*m_drafts), QStringList{all[2]});
        QCOMPARE(m_drafts->state().currentOSAGODraftIndex, std::optional<int>(0)); // still the same draft
        confirmationOf(dialog)->confirm(); // a second tap while it closes does nothing
        QCOMPARE(ids(*m_drafts), QStringList{all[2]});
    }

    void timelineRowRemovesTheShownDraftAndReturnsToTheRootPage() {
        // Two drafts plus the one the buy sheet adds make three, with root, first step and
        // timeline on the stack; cancelling removes nothing and pops nothing.
        const QStringList all = addDrafts(2);
        m_drafts->setCurrentIndex(0);
        // A buy sheet waits under the purchase's pages.
        OSAGOBuyModal::showOSAGOBuyModal(LinkContext{m_router.get(), nullptr});
        sheet()->close(QStringLiteral("buy"));
        settle();
        m_drafts->setCurrentIndex(0);
        QVERIFY(m_router->pushNamed(OSAGOTimelineRoute::name, {{"index", 0}}));
        QCOMPARE(m_router->depth(), 3);

        ModalHandle* cancelled = OSAGODraftActions::instance().removeShownDraft(m_router.get(), m_drafts.get());
        cancelled->dismiss();
        QCOMPARE(ids(*m_drafts).size(), 3);
        QCOMPARE(m_router->depth(), 3);

        // A new draft moves the current index while the dialog is open, yet confirming removes the
        // draft that was shown (all[0]), leaves three drafts, returns to the root and keeps the
        // sheet closed.
        ModalHandle* dialog = OSAGODraftActions::instance().removeShownDraft(m_router.get(), m_drafts.get());
        m_drafts->addNewListItemAndSetCurrentIndex(); // the index moves while the dialog is open
        confirmationOf(dialog)->confirm();
        settle();
        QVERIFY(dialog->closing());
        QVERIFY(!ids(*m_drafts).contains(all[0]));
        QCOMPARE(ids(*m_drafts).size(), 3);
        QCOMPARE(names(*m_router), QStringList{"RootRoute"});
        QVERIFY(!sheet());
    }

    // openDraft pushes the timeline with that draft's list position (1 for the second); an unknown
    // id returns false and pushes nothing, so depth stays 2.
    void openDraftPushesTheTimelineOfThatDraft() {
        const QStringList all = addDrafts(3);
        QVERIFY(OSAGODraftActions::instance().openDraft(m_router.get(), m_drafts.get(), all[1]));
        QCOMPARE(m_router->topPage()->routeName(), OSAGOTimelineRoute::name);
        QCOMPARE(m_router->topPage()->route().args<OSAGOTimelineRouteArgs>()->index.get(), 1);

        QVERIFY(!OSAGODraftActions::instance().openDraft(m_router.get(), m_drafts.get(), QStringLiteral("gone")));
        QCOMPARE(m_router->depth(), 2);
    }

    // With no draft list at all, any id opens the timeline at position 0.
    void openDraftWithoutAListOpensTheFirstPosition() {
        QVERIFY(OSAGODraftActions::instance().openDraft(m_router.get(), m_drafts.get(), QStringLiteral("x")));
        QCOMPARE(m_router->topPage()->route().args<OSAGOTimelineRouteArgs>()->index.get(), 0);
    }

    // ---- leaving the OSAGO set ------------------------------------------------------------------

    void kbmTileOpensTheRequestsAndReportsOnce_data() {
        QTest::addColumn<bool>("insideFlow");
        QTest::addColumn<bool>("routerGiven");
        QTest::newRow("from the main screen") << false << true;
        QTest::newRow("inside the bonus-malus flow") << true << true;
        QTest::newRow("from a part without a router: the root one") << false << false;
    }
    void kbmTileOpensTheRequestsAndReportsOnce() {
        QFETCH(bool, insideFlow);
        QFETCH(bool, routerGiven);
        // The root router and the analytics come from whoever builds the kit.
        OSAGOKit kit({.rootRouter = [this]() -> RouterBase* { return m_router.get(); },
                      .analytics = [this] { return static_cast<AnalyticsService*>(m_analytics.get()); }});
        StackRouter* from = m_router.get();
        if (insideFlow) {
            QVERIFY(m_router->pushNamed(KBMFlowWrapperRoute::name));
            from = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
            QVERIFY(from);
            QVERIFY(from->pushNamed(KBMRequestSuccessRoute::name));
        }
        const int before = from->depth();
        kit.openKbmRequests(routerGiven ? from : nullptr);
        settle();
        // Inside the flow the requests list is pushed on the flow's own router; otherwise a flow
        // wrapper is pushed on the root with the list as its only page. Each case sends exactly
        // one analytics event.
        if (insideFlow) {
            QCOMPARE(from->depth(), before + 1);
            QCOMPARE(from->topPage()->routeName(), PreviousKBMRequestsListRoute::name);
        } else {
            QCOMPARE(m_router->topPage()->routeName(), KBMFlowWrapperRoute::name);
            auto* flow = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
            QVERIFY(flow);
            QCOMPARE(names(*flow), QStringList{PreviousKBMRequestsListRoute::name});
        }
        QCOMPARE(m_analytics->events, QStringList{QString::fromUtf8(OSAGOKit::kbmAnalyticsEvent)});
    }

    // The buy button of a customer without drafts opens the store itself as a new page.
    void storeButtonOpensTheStorePage() {
        // Registers a store cubit over the fake store repository, since the store page's model
        // takes it from the locator.
        locator().registerSingleton<StoreGlobalCubit>(
            std::make_shared<StoreGlobalCubit>(std::make_shared<home_test::FakeStoreRepository>(), *m_storage, *m_talker));
        OSAGOKit::instance().openStore(m_router.get());
        settle();
        QCOMPARE(m_router->depth(), 2);
        RoutePage* page = m_router->topPage();
        // The store opens as an unnamed page showing the store page component, with its screen
        // model attached as the "model" property.
        QVERIFY(!page->isNamed());
        QCOMPARE(page->component(), storePage().component);
        QVERIFY(page->properties().value("model").value<StoreScreenModel*>());
    }
};

// Runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestOSAGOKitActions)
#include "tst_osago_kit_actions.moc"

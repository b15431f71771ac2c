#pragma once
// The trip steps without QML: the app-wide drafts over in-memory storage and a virtual clock, a
// travel repository (the loopback back-end's client or the scripted fake), and the route table
// with every travel page as a plain page, so the steps' navigation can be read off the stack.

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/routing/app_auto_router.h"
#include "features/about/about_routes.h"
#include "features/main/main_routes.h"
#include "features/more/more_routes.h"
#include "features/product/product_routes.h"
#include "features/store/store_routes.h"
#include "features/support/support_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/di/service_locator.h"
#include "features/product/data/product_network_repository.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/steps/product_step_save.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/fake_product_repository.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/stand_in_screen.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace steps_rig {

struct Rig {
    InMemorySecureStorage storage;
    TalkerService talker;
    // The virtual clock starts at 10.03.2025 12:00; the holders' tests count their date rules from
    // this day.
    VirtualClock clock{QDateTime(QDate(2025, 3, 10), QTime(12, 0))};
    std::unique_ptr<ProductDraftCubit> drafts;
    // Made at declaration; the constructor gives it the rig's clock, so its delays wait on virtual
    // time.
    std::shared_ptr<FakeProductRepository> fake = std::make_shared<FakeProductRepository>();
    TestBackend server;
    std::unique_ptr<LoopbackClient> link;
    std::shared_ptr<ProductNetworkRepository> network;
    ScreenRegistry screens;
    std::unique_ptr<AppAutoRouter> router;

    Rig() {
        talker.setEchoToStderr(false);
        drafts = std::make_unique<ProductDraftCubit>(storage, talker, clock);
        fake->clock = &clock;
        link = std::make_unique<LoopbackClient>(server, talker);
        // The network repository sends its requests through the loopback client's dio to server
        // and reads the same virtual clock.
        network = std::make_shared<ProductNetworkRepository>(*link->dio, clock);
        // The service locator is cleared before the router is built, and again in the destructor,
        // so one test's registrations do not reach the next.
        locator().reset();
        const ScreenBinding plain = test_support::standInScreen();
        for (const QString& name :
             {RootRoute::name, MainRoute::name, StoreRoute::name, SosRoute::name, SupportRoute::name, MoreRoute::name,
              ProductCountrySelectionRoute::name, ProductTravelDatesRoute::name,
              ProductPurposeOfTheTripRoute::name, ProductSumInsuredRoute::name, ProductInsuranceProgramRoute::name,
              ProductNumberAndAgeOfLampoonRoute::name, ProductProgramsRoute::name,
              ProductPreliminaryPriceRoute::name, ProductInsuredRoute::name, ProductTravelersRoute::name,
              ProductTravelerRoute::name})
            screens.registerScreen(name, plain);
        router = std::make_unique<AppAutoRouter>(&screens);
        // Once started, the router holds the root page, which the tests expect at the bottom of
        // every stack.
        router->start();
    }
    ~Rig() {
        // The router goes first, while the registry, drafts and back-end it may reach still exist;
        // then the locator is cleared and objects queued with deleteLater are deleted before the
        // next test.
        router.reset();
        locator().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new current draft with the steps of `sample`.
    QString addDraft(const ProductDraftEntity& sample) {
        // initialDraft makes a new current draft; the sample's step states are then copied onto it
        // in one update.
        drafts->initialDraft(sample.remoteApplicationProcess, sample.productType, sample.inRussia);
        ProductDraftUpdate u;
        u.productCountrySelectionState = sample.productCountrySelectionState;
        u.productTravelDatesState = sample.productTravelDatesState;
        u.productPurposeOfTheTripState = sample.productPurposeOfTheTripState;
        u.productSumInsuredState = sample.productSumInsuredState;
        u.productInsuranceProgramState = sample.productInsuranceProgramState;
        u.productNumberAndAgeOfLampoonState = sample.productNumberAndAgeOfLampoonState;
        u.productProgramInsuredState = sample.productProgramInsuredState;
        u.productInsuredState = sample.productInsuredState;
        u.productTravelersState = sample.productTravelersState;
        u.isPassListener = false;
        drafts->updateCurrentDraft(u);
        return drafts->currentDraft().id;
    }
    // A new draft with no step filled.
    QString newDraft(bool inRussia = false) {
        drafts->initialDraft(std::nullopt, ProductType::agrTravelb2c, inRussia);
        return drafts->currentDraft().id;
    }
    const ProductDraftEntity& draft() const { return drafts->currentDraft(); }

    // Opens a step page on top of root so a save can go back or on.
    void open(const PageRouteInfo& route) {
        // The push is not awaited; one round of event processing lets the new page reach the
        // stack.
        auto push = router->push(route);
        Q_UNUSED(push);
        QCoreApplication::processEvents();
    }
    QStringList stack() const {
        QStringList out;
        // Names run from the bottom page to the top, so last() is the page on top.
        for (RoutePage* p : router->pages()) out << p->routeName();
        return out;
    }
    // Each call builds a new ProductStepSave over the same drafts and router; isDraft chooses
    // between going back to the page below and going on to the next step.
    ProductStepSave save(bool isDraft = false) { return ProductStepSave(*drafts, router.get(), isDraft); }
    void settle() {
        // Five rounds of event processing let work queued by a button, such as navigation, finish
        // before the test reads the draft or the stack.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

// Snack bars shown since it was made; earlier ones expiring on the real clock meanwhile do not count.
class SnackBarsShown {
public:
    // The spy connects when the object is made, so rows inserted before that are not counted.
    SnackBarsShown() : m_inserted(OverlayService::instance().snackBars(), &QAbstractItemModel::rowsInserted) {}
    int count() const { return int(m_inserted.count()); }

private:
    QSignalSpy m_inserted;
};
inline QString lastSnackTitle() {
    const auto items = OverlayService::instance().snackBars()->items();
    // An empty model, or a last item that is not a TopSnackBarEntry, gives an empty title.
    auto* bar = items.isEmpty() ? nullptr : qobject_cast<TopSnackBarEntry*>(items.last());
    return bar ? bar->property("title").toString() : QString();
}

} // namespace steps_rig

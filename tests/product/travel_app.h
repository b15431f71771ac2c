#pragma once
// The app offscreen as far as the travel screens need it: the drafts, the fake repository and the
// clock in the locator, the route table, a window with the root router's view and the overlay layer.

#include "features/product/product_module.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/di/service_locator.h"
#include "features/product/domain/product_draft_cubit.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"
#include "tests/accounts/screen_app.h"
#include "tests/support/fake_product_repository.h"
#include "tests/support/fake_scan_document_repository.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"
#include "features/data_from_api/data_from_api_module.h"

#include <QtTest>

#include <functional>
#include <optional>

namespace travel_screens {
using namespace account_screens;

// The payment page on top of the stack, if that is what shows there.
inline AppWebViewController* paymentPageOn(const StackRouter* router) {
    if (!router || !router->topPage() || router->topPage()->component() != AppWebViewPage::url()) return nullptr;
    return router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
}
// How many web pages the stack holds.
inline int webPagesOn(const StackRouter* router) {
    int n = 0;
    if (router)
        for (const RoutePage* p : router->pages())
            if (p->component() == AppWebViewPage::url()) ++n;
    return n;
}

// The app as far as the travel checkout needs it: the drafts and the repository in the locator,
// the route table, a window with the root router's view and the overlay layer.
struct TravelApp : ScreenApp {
    TravelApp() {
        storage = std::make_shared<InMemorySecureStorage>();
        storage->set(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        talker.init();
        talker.setEchoToStderr(false);
        drafts = std::make_shared<ProductDraftCubit>(*storage, talker, clock);
        repository = std::make_shared<FakeProductRepository>();
        auto& l = locator();
        // The app's clock, as the dependencies register it: the fixture's, not owned.
        l.registerSingleton<Clock>(std::shared_ptr<Clock>(&clock, [](Clock*) {}));
        l.registerSingleton<IAppSecureStorage>(storage);
        l.registerSingleton<ProductDraftCubit>(drafts);
        installProductHelpers();
        l.registerSingleton<IProductDraftRouting>(std::shared_ptr<IProductDraftRouting>(drafts));
        std::shared_ptr<ProductRepository> repo = repository;
        l.registerFactory<ProductRepository>([repo] { return repo; });
        std::shared_ptr<ScanDocumentRepository> scan = scanner;
        l.registerFactory<ScanDocumentRepository>([scan] { return scan; });
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        registerAppScreens(screens);
    }
    ~TravelApp() override { tearDown(); }

    // A draft at the checkout: every step, policyholder, travellers, a contract and the method.
    QString checkoutDraft(ProductPaymentType method) {
        return addDraft(travel_samples::fullDraft(),
                        travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"), method));
    }
    // A new current draft holding the steps of `sample` and the given price; its id.
    QString addDraft(const ProductDraftEntity& sample, std::optional<ProductPreliminaryPriceState> price = std::nullopt) {
        return travel_samples::seed(*drafts, sample, std::move(price));
    }
    // The travel calls go to `other` from now on (the loopback client instead of the fake).
    void useRepository(std::shared_ptr<ProductRepository> other) {
        locator().registerFactory<ProductRepository>([other] { return other; });
    }

    AppWebViewController* paymentPage() const { return paymentPageOn(router.get()); }
    int webPages() const { return webPagesOn(router.get()); }
    TalkerService talker;
    VirtualClock clock;
    std::shared_ptr<InMemorySecureStorage> storage;
    std::shared_ptr<ProductDraftCubit> drafts;
    std::shared_ptr<FakeProductRepository> repository;
    std::shared_ptr<FakeScanDocumentRepository> scanner = std::make_shared<FakeScanDocumentRepository>();
};

// Waits until the item is found and stands still (a sheet's slide or a page's push has ended),
// inside the window or not: the caller may still scroll to it.
inline bool waitStill(const std::function<QQuickItem*()>& find, int timeoutMs = 5000) {
    if (!QTest::qWaitFor([&] { return find() != nullptr; }, timeoutMs)) return false;
    return screen_test::settled(find()->window(), find, timeoutMs, /*anywhere=*/true) != nullptr;
}

} // namespace travel_screens

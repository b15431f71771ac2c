#pragma once
// The whole app offscreen on the loopback back-end, put together as it ships: the start sequence
// registers every service (di), and the app's windows install the product links' hooks and show the
// root window (app_windows.cpp). Stand-ins only where the machine has none: the web engine (a test
// attaches its own page backend), the platform's URL launcher, the secure store and the clock.

#include "app/app_builder.h"
#include "foundation/data/storage/storage_keys.h"
#include "app/presentation/app_windows.h"
#include "foundation/di/service_locator.h"
#include "features/product/domain/product_draft_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/product/travel_app.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_start.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"

#include <QtTest>

#include <chrono>
#include <memory>

namespace travel_screens {

struct ComposedTravelApp : WindowDriver {
    // Starts the app against the back-end; show() waits for its root window.
    explicit ComposedTravelApp(TestBackend& backend) {
        // The home tab's own calls, answered as a server with nothing to offer would: no failure
        // banner lies over the top of the pages under test.
        const QByteArray nothing = "{\"data\":[]}";
        for (const char* path : {"/api/v1/stories", "/api/v1/buys", "/api/v1/mobile-documents"})
            backend.on("GET", QString::fromLatin1(path), TestBackend::json(nothing));
        backend.on("GET", QStringLiteral("/api/v1/versions"),
                   TestBackend::json(QByteArray("{\"data\":{\"store_url\":\"https://store.example/app\"}}")));
        storage = std::make_shared<InMemorySecureStorage>();
        storage->set(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(launcher);
        AppWebViewPage::setEngineViewForTests(QUrl()); // the test attaches its own engine
        locator().reset();
        // Generous time-outs: the sanitized suite runs many processes at once.
        DependencyOptions options = loopbackOptions(backend, storage, std::chrono::seconds(20));
        options.clock = &clock;
        startup = std::make_unique<AppStartup>(options);
        windows = std::make_unique<AppWindows>(*startup);
        windows->start();
    }
    ~ComposedTravelApp() override {
        clearOverlays();
        drafts.reset();
        talker = nullptr;
        router = nullptr;
        windows.reset(); // the windows go before the services they show
        startup.reset();
        locator().reset();
        RoutingUtils::setLauncher(nullptr);
        AppWebViewPage::setEngineViewForTests(std::nullopt);
    }

    bool show() {
        if (!QTest::qWaitFor([this] { return windows->page() == AppWindows::Page::root; }, 20000)) return false;
        router = &locator().ref<AppAutoRouter>();
        drafts = locator().get<ProductDraftCubit>();
        talker = &locator().ref<TalkerService>();
        talker->setEchoToStderr(false); // the app's start logs a page of lines; a failure shows its own
        return QTest::qWaitForWindowExposed(quick())
            && QTest::qWaitFor([] { return OverlayService::instance().snackBars()->rowCount() == 0; }, 10000);
    }

    // A new current draft holding the steps of `sample`; its id.
    QString addDraft(const ProductDraftEntity& sample) { return travel_samples::seed(*drafts, sample); }

    QQuickWindow* quick() const override { return windows->window(); }
    StackRouter* rootStack() const override { return router; }
    AppWebViewController* paymentPage() const { return paymentPageOn(router); }
    int webPages() const { return webPagesOn(router); }

    // "Today" is the machine's; delays wait for the test to move this clock.
    VirtualClock clock{QDateTime::currentDateTime()};
    std::shared_ptr<InMemorySecureStorage> storage;
    std::shared_ptr<RecordingLauncher> launcher;
    std::unique_ptr<AppStartup> startup;
    std::unique_ptr<AppWindows> windows;
    // The app's own, once show() has seen the root window.
    AppAutoRouter* router = nullptr;
    std::shared_ptr<ProductDraftCubit> drafts;
    TalkerService* talker = nullptr;
};

} // namespace travel_screens

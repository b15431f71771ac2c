#pragma once
// The app as the customer sees it, offscreen: the real route table and root page (tabs shown, no
// onboarding), a window with the root router's view and the overlay layer, and the services the
// account pages take from the locator. The accounts repository is chosen by the test.

#include "accounts_fixture.h"
#include "screen_driver.h"

#include "foundation/data/storage/storage_keys.h"
#include "foundation/routing/app_auto_router.h"
#include "features/data_from_api/data/network_data_repository.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/tabs_router.h"
#include "foundation/di/service_locator.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/data_from_api/data_from_api_module.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

struct AccountApp {
    // repository: what AuthRepository resolves to; null = the network one over the fixture's client.
    explicit AccountApp(std::shared_ptr<AuthRepository> repository = nullptr) {
        client = std::make_unique<AccountsClient>(backend);
        storage = std::make_shared<InMemorySecureStorage>();
        storage->set(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        analytics = std::make_shared<account_screens::RecordingAnalytics>();
        HttpClient* http = &client->dio->client();
        if (!repository) repository = client->repository();
        session = std::make_shared<AuthGlobalCubit>(repository,
                                                    std::make_shared<ClientNotificationRepository>(*http),
                                                    *client->dio, *storage, client->talker);
        auto& l = locator();
        l.reset();
        l.registerSingleton<IAppSecureStorage>(storage);
        l.registerSingleton<AnalyticsService>(analytics);
        l.registerSingleton<AuthGlobalCubit>(session);
        // The insurer's documents as on a first start: nothing loaded yet.
        l.registerSingleton<DataGlobalCubit>(std::make_shared<DataGlobalCubit>(
            std::make_shared<NetworkDataRepository>(std::make_shared<DataApi>(*http)), *storage, client->talker));
        l.registerFactory<AuthRepository>([repository]() { return repository; });
        l.registerFactory<ProfileDetailsRepository>([http]() -> std::shared_ptr<ProfileDetailsRepository> {
            return std::make_shared<ProfileDetailsNetworkRepository>(std::make_shared<ProfileDetailsApi>(*http));
        });
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        registerAppScreens(screens);
    }
    ~AccountApp() {
        window.reset();
        router.reset();
        engine.reset();
        locator().reset();
    }

    bool show() {
        engine = screen_test::makeEngine();
        router = std::make_unique<AppAutoRouter>(&screens);
        window.reset(account_screens::appWindow(*engine, router.get()));
        if (!quick()) return false;
        router->start();
        quick()->show();
        return QTest::qWaitForWindowExposed(quick());
    }

    QQuickWindow* quick() const { return qobject_cast<QQuickWindow*>(window.get()); }
    QQuickItem* item(const QString& name) const { return account_screens::visibleItem(quick(), name); }
    TabsRouter* tabs() const {
        return router && router->depth() > 0 ? qobject_cast<TabsRouter*>(router->pages().first()->nestedRouter()) : nullptr;
    }
    // The screen item of the top page.
    QQuickItem* topScreen() const {
        QQuickItem* view = screen_test::findItem(quick()->contentItem(), QStringLiteral("rootRouterView"));
        return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // Taps the item once it stands inside the window.
    void tap(const QString& name) const {
        QQuickItem* i = account_screens::settledItem(quick(), name);
        QVERIFY2(i, qPrintable(name));
        screen_test::tap(quick(), i);
    }
    // Scrolls the page's list so that the item is on screen, then taps it.
    void scrollToAndTap(const QString& flickableName, const QString& name) const {
        auto* flick = item(flickableName);
        QVERIFY2(flick, qPrintable(flickableName));
        flick->setProperty("contentY", std::max(0.0, flick->property("contentHeight").toReal() - flick->height()));
        QCoreApplication::processEvents();
        tap(name);
    }
    bool type(const QString& field, const QString& text) const { return account_screens::typeInto(quick(), field, text); }

    TestBackend backend;
    std::unique_ptr<AccountsClient> client;
    std::shared_ptr<InMemorySecureStorage> storage;
    std::shared_ptr<account_screens::RecordingAnalytics> analytics;
    std::shared_ptr<AuthGlobalCubit> session;
    ScreenRegistry screens;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<AppAutoRouter> router;
    std::unique_ptr<QObject> window;
};

// Every dialog closes and every banner slides out, so nothing is left for the next test.
inline void clearOverlays() {
    OverlayService::instance().dismissAll();
    QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
    auto* model = OverlayService::instance().snackBars();
    for (QObject* o : model->items())
        if (auto* b = qobject_cast<TopSnackBarEntry*>(o)) b->tap();
    QTRY_COMPARE(model->rowCount(), 0);
}

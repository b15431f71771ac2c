#pragma once
// The cabinet as the customer sees it, offscreen: the real route table and root page, a window
// with the root router's view and the overlay layer (the accounts' screen app), and the app-wide
// cabinet holders (registered in the locator as the app does) over the loopback back-end.

#include "dms_fixture.h"

#include "foundation/data/storage/storage_keys.h"
#include "foundation/di/service_locator.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/presentation/dms_consent_dialog.h"
#include "tests/accounts/screen_app.h"
#include "features/data_from_api/data_from_api_module.h"

#include <QTimer>


namespace dms_test {

struct CabinetApp : account_screens::ScreenApp {
    CabinetApp() {
        storage = std::make_shared<InMemorySecureStorage>();
        storage->set(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        client = std::make_unique<CabinetClient>(backend);
        session = std::make_shared<DmsAuthGlobalCubit>(client->repository, *client->dio, *storage, talker);
        session->setConsentPrompt(&DmsConsentDialog::ask);
        cabinet = std::make_shared<DmsLkGlobalCubit>(client->repository, *session);
        analytics = std::make_shared<account_screens::RecordingAnalytics>();
        auto& l = locator();
        l.registerSingleton<IAppSecureStorage>(storage);
        l.registerSingleton<AnalyticsService>(analytics);
        l.registerSingleton<DmsAuthGlobalCubit>(session);
        l.registerSingleton<DmsLkGlobalCubit>(cabinet);
        std::shared_ptr<DMSRepository> repository = client->repository;
        l.registerFactory<DMSRepository>([repository] { return repository; });
        l.registerFactory<DmsRepositoryMock>([] { return std::make_shared<DmsRepositoryMock>(); });
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        registerAppScreens(screens);
        // The cabinet's pauses run on virtual time: it moves on whenever one waits.
        QObject::connect(&clockPump, &QTimer::timeout, &clockPump, [this] {
            if (client->clock.sleepers() > 0) client->clock.advance(std::chrono::milliseconds(100));
        });
        clockPump.start(10);
    }
    ~CabinetApp() override {
        clockPump.stop();
        tearDown();
    }

    // Logs in without the screen (a session restored or made earlier).
    void logInDirectly() {
        serveHappyCabinet(backend, "\"1\"");
        waitForTask(session->signIn(QStringLiteral("123456-785-000094-1"), QStringLiteral("01.02.1990")));
        backend.clearRequests();
    }

    TestBackend backend;
    QTimer clockPump;
    TalkerService talker;
    std::shared_ptr<InMemorySecureStorage> storage;
    std::unique_ptr<CabinetClient> client;
    std::shared_ptr<DmsAuthGlobalCubit> session;
    std::shared_ptr<DmsLkGlobalCubit> cabinet;
    std::shared_ptr<account_screens::RecordingAnalytics> analytics;
};

} // namespace dms_test

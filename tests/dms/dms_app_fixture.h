#pragma once
// The cabinet as the customer sees it, offscreen: the real route table and root page, a window
// with the root router's view and the overlay layer, and the app-wide cabinet holders (registered
// in the locator as the app does) over the loopback back-end.

#include "dms_fixture.h"

#include "app/data/storage/storage_keys.h"
#include "app/presentation/modals/overlay_service.h"
#include "app/presentation/widgets/app_web_view_page.h"
#include "app/routing/app_auto_router.h"
#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/routing_utils.h"
#include "app/routing/screen_registry.h"
#include "di/service_locator.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/presentation/dms_consent_dialog.h"
#include "tests/accounts/screen_app.h"
#include "tests/support/recording_launcher.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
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

    bool show() {
        engine = screen_test::makeEngine();
        router = std::make_unique<AppAutoRouter>(&screens);
        RoutingUtils::setRootRouter(router.get());
        window.reset(account_screens::appWindow(*engine, router.get()));
        if (!quick()) return false;
        router->start();
        quick()->show();
        return QTest::qWaitForWindowExposed(quick());
    }

    QQuickWindow* quick() const { return qobject_cast<QQuickWindow*>(window.get()); }
    QQuickItem* item(const QString& name) const { return account_screens::visibleItem(quick(), name); }
    QString topName() const { return router && router->topPage() ? router->topPage()->routeName() : QString(); }
    void tap(const QString& name) const {
        QQuickItem* i = item(name);
        QVERIFY2(i, qPrintable(name));
        screen_test::tap(quick(), i);
    }
    // Scrolls the flickable so the item is in view, then taps it.
    void scrollToAndTap(const QString& flickableName, const QString& name) const {
        QQuickItem* flick = item(flickableName);
        QQuickItem* target = item(name);
        QVERIFY2(flick && target, qPrintable(name));
        const QPointF inFlick = target->mapToItem(flick, QPointF(0, 0));
        const qreal y = flick->property("contentY").toReal() + inFlick.y() - flick->height() / 3;
        const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp(y, 0.0, maxY));
        QCoreApplication::processEvents();
        screen_test::tap(quick(), target);
    }
    bool type(const QString& field, const QString& text) const { return account_screens::typeInto(quick(), field, text); }
    void screenshot(const QString& name) const {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        quick()->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    static void clearOverlays() {
        OverlayService::instance().dismissAll();
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        auto* model = OverlayService::instance().snackBars();
        for (QObject* o : model->items())
            if (auto* b = qobject_cast<TopSnackBarEntry*>(o)) b->tap();
        QTRY_COMPARE(model->rowCount(), 0);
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

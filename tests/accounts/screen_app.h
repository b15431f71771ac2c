#pragma once
// The app offscreen as far as a feature's screens need it: the real route table, a phone-sized
// window with the root router's view and the overlay layer, the web page without its engine (the
// test attaches its own) and a recording URL launcher. A fixture registers its holders in the
// locator and then the screens (registerAppScreens(screens)), and a test calls show(); leaving it
// clears the overlays, the locator and the routing hooks.

#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "libs/base/clock.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/di/service_locator.h"
#include "tests/accounts/screen_driver.h"
#include "tests/support/recording_launcher.h"
#include "features/data_from_api/data_from_api_module.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <memory>

namespace account_screens {

// Drives a shown app window by object names: finds items, taps, types, scrolls, takes pictures.
struct WindowDriver {
    virtual ~WindowDriver() = default;
    virtual QQuickWindow* quick() const = 0;
    // The root router of the window (null before it exists).
    virtual StackRouter* rootStack() const = 0;

    QQuickItem* item(const QString& name) const { return visibleItem(quick(), name); }
    QString topName() const { return rootStack() && rootStack()->topPage() ? rootStack()->topPage()->routeName() : QString(); }
    // Taps the item once it stands inside the window, and once no modal is on its way out: a
    // closing modal swallows every touch until it is gone (on the system clock; a test that moves
    // the overlay's clock itself moves it past the exit).
    void tap(const QString& name) const {
        if (&OverlayService::instance().clock() == &Clock::system()) {
            (void)QTest::qWaitFor([] {
                const QList<QObject*> modals = OverlayService::instance().modals()->items();
                return std::none_of(modals.begin(), modals.end(), [](QObject* m) {
                    auto* handle = qobject_cast<ModalHandle*>(m);
                    return handle && handle->closing();
                });
            }, 5000);
        }
        QQuickItem* i = account_screens::settledItem(quick(), name);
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
    bool type(const QString& field, const QString& text) const { return typeInto(quick(), field, text); }
    // A picture of the window under the test's build folder.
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
};

struct ScreenApp : WindowDriver {
    ScreenApp() {
        launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(launcher);
        locator().reset();
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        AppWebViewPage::setEngineViewForTests(QUrl()); // the test attaches its own engine
    }
    virtual ~ScreenApp() { tearDown(); }
    // Closes the window and its pages while the fixture's own holders still exist: a fixture
    // calls it first in its destructor (again here is harmless).
    void tearDown() {
        clearOverlays();
        window.reset();
        router.reset();
        engine.reset();
        locator().reset();
        RoutingUtils::setLauncher(nullptr);
        RoutingUtils::setRootRouter(nullptr);
        AppWebViewPage::setEngineViewForTests(std::nullopt);
    }

    bool show() {
        engine = screen_test::makeEngine();
        router = std::make_unique<AppAutoRouter>(&screens);
        RoutingUtils::setRootRouter(router.get());
        window.reset(appWindow(*engine, router.get()));
        if (!quick()) return false;
        router->start();
        quick()->show();
        return QTest::qWaitForWindowExposed(quick());
    }

    QQuickWindow* quick() const override { return qobject_cast<QQuickWindow*>(window.get()); }
    StackRouter* rootStack() const override { return router.get(); }

    std::shared_ptr<RecordingLauncher> launcher;
    ScreenRegistry screens;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<AppAutoRouter> router;
    std::unique_ptr<QObject> window;
};

} // namespace account_screens

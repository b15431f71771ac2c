#pragma once
// Helpers of the flow's screen tests: taps on items that may lie below the fold of a scrolling
// page, and typing into the focused field (engine, translations and warnings: screen_test).

#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/screen_registry.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/screen_test.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/stand_in_screen.h"
#include "features/data_from_api/data_from_api_module.h"
#include "foundation/di/service_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace screen_helpers {

// Waits for pages and answers; generous, as the sanitized suite runs many processes on two cores.
constexpr int kLoadedWaitMs = 20000;

// Scrolls the nearest enclosing Flickable so that the item is inside it; whether it scrolled.
inline bool scrollIntoView(QQuickItem* item) {
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (!p->property("contentY").isValid() || !p->inherits("QQuickFlickable")) continue;
        QQuickItem* content = p->property("contentItem").value<QQuickItem*>();
        if (!content) return false;
        const QPointF top = item->mapToItem(content, QPointF(0, 0));
        const qreal contentY = p->property("contentY").toReal();
        if (top.y() >= contentY && top.y() + item->height() <= contentY + p->height()) return false;
        const qreal maxY = std::max<qreal>(0, p->property("contentHeight").toReal() - p->height());
        p->setProperty("contentY", std::clamp<qreal>(top.y() + item->height() / 2 - p->height() / 2, 0, maxY));
        return true;
    }
    return false;
}

// Waits until the item stays put (lists apply their scroll rules a little after each change): a
// click whose press and release land on different positions is no click.
inline bool settled(QQuickItem* item) {
    QPointF last(-1e9, -1e9);
    int still = 0;
    return QTest::qWaitFor([&] {
        const QPointF now = item->mapToScene(QPointF(0, 0));
        still = now == last ? still + 1 : 0;
        last = now;
        QTest::qWait(20);
        return still >= 3;
    }, kLoadedWaitMs);
}

inline void typeText(QQuickWindow* window, const QString& text) {
    for (QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The app's window as the screen tests draw it: the router's pages (view "routerView") under the
// overlay layer; create it with the property "router" set to the router.
inline constexpr const char* kRouterWindowQml = R"(
    import QtQuick
    import QtQuick.Window
    import Marlevo
    Window {
        width: 375; height: 812
        property alias router: view.router
        RouterView { id: view; objectName: "routerView"; anchors.fill: parent }
        OverlayLayer { tracksWindow: false }
    })";

// The app's route table (the root page a stand-in) in that window. Register the holders the
// screens take from the locator first; close() before they go.
struct RouterWindow {
    std::unique_ptr<ScreenRegistry> screens;
    std::unique_ptr<AppAutoRouter> router;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;

    // `adjust` may put plain pages in place of screens whose holders a test does not register.
    bool open(const std::function<void(ScreenRegistry&)>& adjust = {}) {
        screens = std::make_unique<ScreenRegistry>();
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        registerAppScreens(*screens);
        screens->registerScreen(RootRoute::name, test_support::standInScreen());
        if (adjust) adjust(*screens);
        router = std::make_unique<AppAutoRouter>(screens.get());
        router->start();
        engine = screen_test::makeEngine();
        root.reset(screen_test::create(*engine, kRouterWindowQml,
                                       {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router.get())}}));
        return window() && screen_test::exposed(window());
    }
    void close() {
        root.reset();
        engine.reset();
        router.reset();
        screens.reset();
    }
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(root.get()); }
    // The top page's item (pages below keep theirs: look on the top one only).
    QQuickItem* current() const {
        QQuickItem* view = screen_test::findItem(window()->contentItem(), QStringLiteral("routerView"));
        return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    QQuickItem* item(const QString& name) const { return screen_test::findItem(current(), name); }
    // A screen come to the top is also read for texts that repeat their control's name.
    bool onTop(const QString& screenName, int timeoutMs = kLoadedWaitMs) const {
        const bool shown = QTest::qWaitFor(
            [&] { return current() && current()->objectName() == screenName && current()->isVisible(); }, timeoutMs);
        if (shown) assistive::warnOfRepeatedNames(window());
        return shown;
    }

    // Taps the item once it shows and stands still inside its scrolling page.
    void press(QQuickItem* target) const {
        QVERIFY(target);
        QTRY_VERIFY_WITH_TIMEOUT(target->isVisible() && target->width() > 0, kLoadedWaitMs);
        QVERIFY(settled(target));
        if (scrollIntoView(target)) QVERIFY(settled(target));
        screen_test::tap(window(), target);
    }
    // The same for the top page's item of that name.
    void press(const QString& name) const {
        QQuickItem* target = nullptr;
        QVERIFY2(QTest::qWaitFor([&] { return (target = item(name)) && target->isVisible() && target->width() > 0; }, kLoadedWaitMs),
                 qPrintable(name));
        press(target);
    }
    // Focuses the text field's input and types (Latin letters, digits and signs only).
    void type(const QString& field, const QString& text) const {
        QQuickItem* input = screen_test::findItem(item(field), QStringLiteral("fieldInput"));
        QVERIFY2(input, qPrintable(field));
        press(input);
        QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), kLoadedWaitMs);
        typeText(window(), text);
    }
    QString fieldText(const QString& field) const {
        QQuickItem* input = screen_test::findItem(item(field), QStringLiteral("fieldInput"));
        return input ? input->property("text").toString() : QStringLiteral("<no field>");
    }
    // Saves the window as screenshots/NAME.png beside the test.
    void screenshot(const QString& name) const {
        QDir dir(QCoreApplication::applicationDirPath());
        QVERIFY(dir.mkpath(QStringLiteral("screenshots")));
        QTest::qWait(50);
        const QImage shot = window()->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(dir.filePath(QStringLiteral("screenshots/") + name + QStringLiteral(".png"))));
    }
    // A bottom sheet slid fully in.
    bool sheetSettled() const {
        QQuickItem* sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = screen_test::findItem(window()->contentItem(), QStringLiteral("sheet"))) != nullptr; },
                              kLoadedWaitMs);
        if (!sheet) return false;
        return QTest::qWaitFor([&] { return qFuzzyCompare(sheet->y() + sheet->height(), sheet->parentItem()->height()); }, kLoadedWaitMs);
    }
    // Opens the field's item picker and taps its row; the sheet slides on the overlays' clock.
    void pick(const QString& field, int row, VirtualClock& overlayClock) const {
        press(field);
        overlayClock.advance(std::chrono::seconds(1));
        QVERIFY(sheetSettled());
        const QString rowName = QStringLiteral("pickerRow%1").arg(row);
        QQuickItem* rowItem = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (rowItem = screen_test::findItem(window()->contentItem(), rowName)) && settled(rowItem);
        }, kLoadedWaitMs));
        screen_test::tap(window(), rowItem);
        overlayClock.advance(std::chrono::seconds(1));
        QTRY_VERIFY_WITH_TIMEOUT(!screen_test::findItem(window()->contentItem(), rowName), kLoadedWaitMs);
    }
};

} // namespace screen_helpers

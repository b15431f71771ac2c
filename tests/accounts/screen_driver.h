#pragma once
// Driving account screens offscreen: find visible items by name, type real key events (Cyrillic
// included), tap, and read the banners and the analytics events.

#include "foundation/presentation/modals/overlay_service.h"
#include "features/analytics/domain/analytics_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/screen_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>


namespace account_screens {

class RecordingAnalytics : public AnalyticsService {
public:
    QCoro::Task<> init() override { co_await test_support::answerLater(); }
    void sendEvent(const QString& name) override { events << name; }
    QStringList events;
};

// A phone-sized window as the app has it: the root router's view and the overlay layer above it.
inline QObject* appWindow(QQmlEngine& engine, QObject* router) {
    return screen_test::create(engine, R"(
        import QtQuick
        import QtQuick.Window
        import Marlevo
        Window {
            id: win
            property var router
            width: 375; height: 812
            RouterView { objectName: "rootRouterView"; anchors.fill: parent; router: win.router }
            OverlayLayer { tracksWindow: false }
        })", {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

// The first visible item of that name (hidden pages of the stack are skipped).
inline QQuickItem* visibleItem(QQuickWindow* window, const QString& name) {
    for (QQuickItem* i : screen_test::findItems(window->contentItem(), name))
        if (i->isVisible()) return i;
    return nullptr;
}

// The visible item of that name once it stands still inside the window. Under a loaded machine an
// animation can lag, so one still sample is not enough.
inline QQuickItem* settledItem(QQuickWindow* window, const QString& name, int timeoutMs = 5000) {
    return screen_test::settled(window, [&] { return visibleItem(window, name); }, timeoutMs);
}

// One key press and release per character, as a keyboard would send them.
inline void typeText(QQuickWindow* window, const QString& text) { screen_test::typeKeys(window, text); }

// Taps the text input of an AppTextField (named `fieldName`) and types into it.
inline bool typeInto(QQuickWindow* window, const QString& fieldName, const QString& text) {
    QQuickItem* field = visibleItem(window, fieldName);
    if (!field) return false;
    auto* input = field->property("field").value<QQuickItem*>();
    if (!input) return false;
    screen_test::tap(window, input);
    if (!input->hasActiveFocus()) input->forceActiveFocus();
    typeText(window, text);
    return true;
}

inline QString textOf(QQuickWindow* window, const QString& fieldName) {
    QQuickItem* field = visibleItem(window, fieldName);
    return field ? field->property("text").toString() : QStringLiteral("<no %1>").arg(fieldName);
}

inline QObject* bannerTitled(const QString& title) {
    auto* model = OverlayService::instance().snackBars();
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->at(i) && model->at(i)->property("title").toString() == title) return model->at(i);
    return nullptr;
}

inline int bannerCount() { return OverlayService::instance().snackBars()->rowCount(); }

} // namespace account_screens

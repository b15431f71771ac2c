// The home tab's lists when one draft changes: five drafts, the oldest three shown as cards; the
// oldest goes (its card leaves, the fourth comes in), and the GUI thread's time until the next
// frame (drawn with the software renderer) is the measure, against a frame's 16 ms. The draft
// comes back as the newest between repetitions, outside the time. The note counts the cards made
// per change: one when only the changed row is built again.

#include "foundation/routing/stack_router.h"
#include "bench/measure.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/main/domain/main_utils.h"
#include "features/main/presentation/main_screen_model.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "libs/uikit/ui_kit.h"
#include "tests/support/in_memory_secure_storage.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <stdexcept>

namespace {
QSet<QQuickItem*> cards(QQuickItem* root) {
    QSet<QQuickItem*> out;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("draftCard") && item->isVisible()) out.insert(item);
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(root);
    return out;
}

void oneDraftChanges(benchmark::State& state) {
    TalkerService talker;
    talker.setEchoToStderr(false);
    InMemorySecureStorage storage;
    OSAGODraftCubit osago(nullptr, storage, talker);
    ProductDraftCubit product(storage, talker);
    MortgageDraftCubit mortgage(storage, talker);
    for (int i = 0; i < 5; ++i) osago.addNewListItemAndSetCurrentIndex();
    DraftsNotifier drafts(&osago, &product, &mortgage);
    MainScreenModel model({nullptr, nullptr, nullptr, nullptr, nullptr, &drafts}, QDateTime::currentDateTime(),
                          [](const ErrorModel&) {});

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    UiKit::install(engine);
    QQuickWindow window;
    window.resize(375, 812);
    window.show();
    bench::processEventsUntil([&] { return window.isExposed(); });
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Marlevo/features/main/presentation/MainScreen.qml")));
    std::unique_ptr<QQuickItem> screen(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}})));
    if (!screen) throw std::runtime_error(component.errorString().toStdString());
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(375, 812));
    window.grabWindow();
    if (cards(screen.get()).size() != 3) throw std::runtime_error("the home tab does not show three drafts");

    double made = 0;
    for (auto _ : state) {
        const QSet<QQuickItem*> before = cards(screen.get());
        QElapsedTimer timer;
        timer.start();
        osago.removeItemListToId(osago.state().osagoDraftList->first().id);
        const QImage frame = window.grabWindow();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(frame.constBits());
        for (QQuickItem* card : cards(screen.get())) made += !before.contains(card);
        osago.addNewListItemAndSetCurrentIndex();
        window.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["cards made per change"] = made / double(state.iterations());
}

[[maybe_unused]] const bool registered = bench::addMeasure({
    .title = "home tab after one draft changed, GUI thread until the frame, ms",
    .app = oneDraftChanges,
    .target = 16.0,
    .manualTime = true,
});
} // namespace

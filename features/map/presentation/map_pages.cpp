// Page builders of the map pages (offices, clinics).
#include "features/map/presentation/map_pages.h"

#include "foundation/di/service_locator.h"
#include "foundation/routing/page_scope.h"
#include "features/map/map_routes.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "foundation/routing/route_page.h"
#include "libs/app_location/service_location.h"

#include <QGuiApplication>

namespace {
// Outside a QGuiApplication, for example under a plain core application, the ratio falls back to
// 1.0 and qGuiApp is not used.
double pageDevicePixelRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}
} // namespace

// The markers' holder, the map's own part and the screen's controller, in the page scope.
QVariantMap buildMapPage(PageBuildContext& ctx, const MapScreenNavigation& navigation, FilterCubit* filter,
                         MapCubit* places, MarkerIcons icons) {
    // Both loads start without being awaited; their results arrive later through the holders'
    // states.
    filter->fetchFilters();
    places->fetchList();
    auto* actions = ctx.scope.create<MapActionCubit>(places, std::move(icons), pageDevicePixelRatio());
    // Markers are built once with no pick, before the map controller reads the actions' current
    // entity.
    actions->createMarkers(std::nullopt);
    // The map and screen controllers are parented to ctx.scope, so they go away with the page.
    auto* map = new AppMapController(actions, locator().find<ServiceLocation>(), Clock::system(), &ctx.scope);
    auto* controller = new MapScreenController(navigation, filter, places, actions, map, &ctx.router, &ctx.scope);
    return QVariantMap{{QStringLiteral("controller"), keepInCpp(controller)}};
}

ScreenBinding mapSearchScreen(MapCubit* mapCubit, FilterCubit* filterCubit) {
    // The QPointers let the builder run later without touching deleted holders. A holder gone by
    // then is not provided, and the controller gets null.
    QPointer<MapCubit> places(mapCubit);
    QPointer<FilterCubit> filter(filterCubit);
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/map/presentation/screens/MapSearchScreen.qml")),
            [places, filter](PageBuildContext& ctx) {
                // Handed down, not owned: leaving the page leaves them open.
                if (places) ctx.scope.provide(places);
                if (filter) ctx.scope.provide(filter);
                auto* controller = new MapSearchController(places, filter, &ctx.router, &ctx.scope);
                return QVariantMap{{QStringLiteral("controller"), keepInCpp(controller)}};
            }};
}

ScreenBinding mapSearchPage() {
    // The component URL comes from a binding with null holders. Only build is replaced, so it
    // reads the holders from the route arguments when the page is built.
    ScreenBinding binding = mapSearchScreen(nullptr, nullptr);
    binding.build = [](PageBuildContext& ctx) {
        const auto& args = ctx.args<MapSearchRouteArgs>();
        return mapSearchScreen((*args.mapCubit).get(), (*args.filterCubit).get()).build(ctx);
    };
    return binding;
}

#include "features/map/presentation/map_pages.h"

#include "foundation/routing/page_scope.h"
#include "features/map/map_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/clinics/domain/clinics_repository.h"
#include "features/map/domain/filter_repository.h"
#include "features/map/presentation/map_screen_controller.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "features/offices/domain/offices_repository.h"
#include "libs/app_location/service_location.h"

#include <QGuiApplication>
#include <QQmlEngine>

namespace {
template <class T>
std::shared_ptr<T> registered() {
    return locator().isRegistered<T>() ? locator().get<T>() : nullptr;
}

QVariant keepInCpp(QObject* o) {
    QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership);
    return QVariant::fromValue(o);
}

double pageDevicePixelRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

// The three holders, the map's own part and the screen's controller, in the page scope.
QVariantMap buildMapPage(PageBuildContext& ctx, MapScreenController::Kind kind, FilterCubit* filter, MapCubit* places) {
    filter->fetchFilters();
    places->fetchList();
    auto* actions = ctx.scope.create<MapActionCubit>(places, pageDevicePixelRatio());
    actions->createMarkers(std::nullopt);
    auto* map = new AppMapController(actions, registered<ServiceLocation>(), Clock::system(), &ctx.scope);
    auto* controller = new MapScreenController(kind, filter, places, actions, map, &ctx.router, &ctx.scope);
    return QVariantMap{{QStringLiteral("controller"), keepInCpp(controller)}};
}
} // namespace

ScreenBinding officesPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/offices/presentation/screens/OfficesScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* filter = ctx.scope.create<FilterCubit>(registered<OfficesFilterRepository>());
                auto* places = ctx.scope.create<OfficesMapCubit>(filter, registered<OfficesRepository>());
                return buildMapPage(ctx, MapScreenController::Kind::offices, filter, places);
            }};
}

ScreenBinding clinicsPage(ClinicsRequestIdsReader ids) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/clinics/presentation/screens/ClinicsScreen.qml")),
            [ids](PageBuildContext& ctx) {
                auto* filter = ctx.scope.create<FilterCubit>(registered<FilterRepository>());
                auto* places = ctx.scope.create<ClinicsMapCubit>(registered<ClinicsRepository>(), ids, filter);
                return buildMapPage(ctx, MapScreenController::Kind::clinics, filter, places);
            }};
}

ScreenBinding mapSearchScreen(MapCubit* mapCubit, FilterCubit* filterCubit) {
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
    ScreenBinding binding = mapSearchScreen(nullptr, nullptr);
    binding.build = [](PageBuildContext& ctx) {
        const auto& args = ctx.args<MapSearchRouteArgs>();
        return mapSearchScreen((*args.mapCubit).get(), (*args.filterCubit).get()).build(ctx);
    };
    return binding;
}

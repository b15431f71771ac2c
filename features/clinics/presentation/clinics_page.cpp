// Page builder of the clinics' map.
#include "features/clinics/presentation/clinics_page.h"

#include "features/dms/dms_routes.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/page_scope.h"
#include "features/clinics/domain/clinic_marker_icons.h"
#include "features/clinics/domain/clinics_repository.h"
#include "features/map/domain/filter_repository.h"
#include "features/map/presentation/map_pages.h"

#include <QUrl>

// Each build creates its own filter and places cubits in the page scope and passes the filter
// cubit to the places cubit; the ids reader is copied into the builder.
ScreenBinding clinicsPage(ClinicsRequestIdsReader ids) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/clinics/presentation/screens/ClinicsScreen.qml")),
            [ids](PageBuildContext& ctx) {
                // find yields null when nothing is registered. For the repository, ClinicsMapCubit
                // then fails its load with a logic error instead of failing here.
                auto* filter = ctx.scope.create<FilterCubit>(locator().find<FilterRepository>());
                auto* places = ctx.scope.create<ClinicsMapCubit>(locator().find<ClinicsRepository>(), ids, filter);
                // Opened from the cabinet: both backs return to it when it is below.
                const MapScreenNavigation navigation{.searchAsRoute = false,
                                                     .backToRoute = LKDmsRoute::name,
                                                     .systemBackToRoot = false};
                // The marker icons are built anew for each page.
                return buildMapPage(ctx, navigation, filter, places, clinicMarkerIcons());
            }};
}

// Page builder of the offices' map.
#include "features/offices/presentation/offices_page.h"

#include "foundation/di/service_locator.h"
#include "foundation/routing/page_scope.h"
#include "features/map/presentation/map_pages.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/offices/domain/office_marker_icons.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "features/offices/domain/offices_repository.h"

#include <QUrl>

ScreenBinding officesPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/offices/presentation/screens/OfficesScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* filter = ctx.scope.create<FilterCubit>(locator().find<OfficesFilterRepository>());
                auto* places = ctx.scope.create<OfficesMapCubit>(filter, locator().find<OfficesRepository>());
                // The search page is the app's route; the system back leaves for the app's root.
                return buildMapPage(ctx, MapScreenNavigation{}, filter, places, officeMarkerIcons());
            }};
}

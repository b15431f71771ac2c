// Page builder of the profile details screen.
#include "features/profile/presentation/profile_details_page.h"

#include "foundation/localization/localization.h"
#include "foundation/routing/page_scope.h"
#include "features/profile/profile_routes.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/profile/domain/profile_details_cubit.h"

ScreenBinding profileDetailsPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/profile/presentation/ProfileDetailsScreen.qml")),
            [](PageBuildContext& ctx) {
                // The cubit lives in the page's scope. Its repository is taken from the locator
                // each time the page is built.
                auto* cubit = ctx.scope.create<ProfileDetailsCubit>(locator().get<ProfileDetailsRepository>());
                // The load starts when the page is built, using the route's userId and the current
                // locale. An absent userId leaves an error state instead of sending a request.
                cubit->getProfileDetails(*ctx.args<ProfileDetailsRouteArgs>().userId, Localization::instance().locale());
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

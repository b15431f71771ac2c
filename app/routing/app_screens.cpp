#include "foundation/routing/screen_registry.h"

#include "foundation/di/feature_module.h"

// Each module registers the screens of its routes, e.g.
//   r.registerScreen(LoginRoute::name, QUrl("qrc:/Marlevo/features/login/presentation/LoginScreen.qml"));
// or, for a self-wrapping page, with a builder that creates the screen's holders:
//   r.registerScreen(ProfileDetailsRoute::name, url, [](PageBuildContext& ctx) {
//       auto* cubit = ctx.scope.create<ProfileDetailsCubit>(...);
//       cubit->load(ctx.args<ProfileDetailsRouteArgs>().userId, ...);
//       return QVariantMap{{"cubit", QVariant::fromValue(cubit)}};
//   });
void registerAppScreens(ScreenRegistry& r) {
    for (const FeatureModule* feature : featureModules())
        if (feature->registerScreens) feature->registerScreens(r);
}

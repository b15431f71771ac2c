/*
 * Registers the stories feature with the app: factories for its API and repository, its viewer
 * route with the route's metadata and entry, and the viewer screen under the route's name. The
 * repository factory resolves the API and the configured base URL from the locator each time it
 * builds one.
 */
#include "features/stories/stories_module.h"

#include "features/stories/data/stories_api.h"
#include "features/stories/data/stories_network_repository.h"
#include "features/stories/presentation/stories_pages.h"
#include "features/stories/stories_routes.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // The API is built on the client that the shared network container holds.
    l.registerFactory<StoriesApi>([] { return std::make_shared<StoriesApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<StoriesRepository>([]() -> std::shared_ptr<StoriesRepository> {
        return std::make_shared<StoriesNetworkRepository>(locator().get<StoriesApi>(), locator().ref<AppConfig>().baseUrl());
    });
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<StoriesRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = StoriesRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(StoriesRoute::name, StoriesPages::viewer());
}
} // namespace

const FeatureModule storiesModule{
    .name = "stories",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};

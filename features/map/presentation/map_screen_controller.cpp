/*
 * Holds two page controllers. MapScreenController connects the filtered list model, the picked
 * card, error snack bars from the places holder and the map, and navigation as MapScreenNavigation
 * directs. Search clears the chip and the pick, pushes the search page as a route or directly, and
 * on return takes a MapEntity result as the new pick. MapSearchController clears the search text
 * when made, shows the searched list, and pops with the chosen place as the page's result.
 */
#include "features/map/presentation/map_screen_controller.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "features/dms/dms_routes.h"
#include "features/map/map_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "features/map/presentation/map_pages.h"

MapScreenController::MapScreenController(MapScreenNavigation navigation, FilterCubit* filter, MapCubit* places,
                                         MapActionCubit* actions, AppMapController* map, RouterBase* router,
                                         QObject* parent)
    : QObject(parent), m_navigation(std::move(navigation)), m_filter(filter), m_places(places), m_actions(actions), m_map(map), m_router(router),
      m_filteredPlaces(new MapEntityListModel(places, &MapState::filteredListDataEntity, this)) {
    // The card is derived from the pick each time it is read, so only the change signal needs
    // forwarding.
    if (m_actions) connect(m_actions, &MapActionCubit::currentEntityChanged, this, &MapScreenController::currentCardChanged);
    if (m_places) {
        connect(m_places, &MapCubit::loadFailed, this, [](const QString& title, const QString& subtitle) {
            OverlayService::instance().showError(title, subtitle);
        });
    }
    if (m_map) {
        connect(m_map, &AppMapController::errorMessage, this,
                [](const QString& message) { OverlayService::instance().showError(message); });
    }
}

MapPlaceCard MapScreenController::currentCard() const {
    const std::optional<MapEntity> picked = m_actions ? m_actions->currentEntity() : std::nullopt;
    return picked ? placeCard(*picked) : MapPlaceCard{};
}

void MapScreenController::openSearch() { search(); }

QCoro::Task<> MapScreenController::search() {
    QPointer<MapScreenController> self(this);
    auto* stack = m_router ? m_router->nearestStackRouter() : nullptr;
    if (!stack || !m_filter || !m_places || !m_actions) co_return;
    m_filter->resetFilter();
    // Because the pick is cleared before the push, a search closed without a choice leaves no
    // place picked.
    m_actions->setCurrentEntity(std::nullopt);
    QVariant result;
    if (m_navigation.searchAsRoute) {
        auto pushed = stack->push(MapSearchRoute({.mapCubit = m_places.data(), .filterCubit = m_filter.data()}));
        result = co_await pushed;
    } else {
        const ScreenBinding page = mapSearchScreen(m_places, m_filter);
        auto pushed = stack->pushScreen(page.component, page.build);
        result = co_await pushed;
    }
    // The page may be closed while the search is open, so self and m_actions are checked after the
    // await.
    if (!self || !m_actions) co_return;
    // Only a value stored as MapEntity counts; an empty pop result or any other type leaves the
    // pick empty.
    if (result.canConvert<MapEntity>() && result.userType() == qMetaTypeId<MapEntity>())
        m_actions->setCurrentEntity(result.value<MapEntity>());
}

void MapScreenController::goBack() {
    auto* stack = m_router ? m_router->nearestStackRouter() : nullptr;
    if (!stack) return;
    if (!m_navigation.backToRoute.isEmpty()) {
        // popUntilRouteWithName runs only when a page of that name is on the stack; otherwise, or
        // with no backToRoute, a single pop is done.
        for (RoutePage* page : stack->pages()) {
            if (page->routeName() == m_navigation.backToRoute) {
                stack->popUntilRouteWithName(m_navigation.backToRoute);
                return;
            }
        }
    }
    stack->pop();
}

void MapScreenController::systemBack() {
    if (!m_navigation.systemBackToRoot) {
        goBack();
        return;
    }
    auto* root = m_router ? qobject_cast<StackRouter*>(m_router->rootRouter()) : nullptr;
    // A root router that is not a StackRouter leaves system back doing nothing.
    if (root) root->popUntilRoot();
}

MapSearchController::MapSearchController(MapCubit* mapCubit, FilterCubit* filterCubit, RouterBase* router, QObject* parent)
    : QObject(parent), m_places(mapCubit), m_filter(filterCubit), m_router(router) {
    // The search text is cleared before the list model first reads the searched list.
    if (m_places) m_places->resetRequestText();
    m_searchedPlaces = new MapEntityListModel(m_places, &MapState::searchedListDataEntity, this);
}

void MapSearchController::choose(int row) {
    if (!m_places || !m_router) return;
    const auto& places = m_places->state().searchedListDataEntity;
    // A row outside the list, for example -1, is ignored and nothing is popped.
    if (row < 0 || row >= places.size()) return;
    m_router->pop(QVariant::fromValue(places.at(row)));
}

#include "moc_map_screen_controller.cpp"

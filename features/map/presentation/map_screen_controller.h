#pragma once
// The holders of one map screen and what the screen does with them: errors into one snack bar
// each, the search page, and going back the way the places' feature asks.

#include "features/map/domain/filter_cubit.h"
#include "features/map/domain/map_action_cubit.h"
#include "features/map/domain/map_cubit.h"
#include "features/map/presentation/app_map_controller.h"
#include "features/map/presentation/map_entity_list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class RouterBase;

// How a places' map screen navigates, as the feature whose places it shows asks.
struct MapScreenNavigation {
    // The search page opens as its named route; otherwise it is pushed as a screen with the holders.
    bool searchAsRoute = true;
    // The app bar's back returns to this route when it is below the screen (empty: one page back).
    QString backToRoute;
    // The system back leaves every page above the app's root; otherwise it is the app bar's back.
    bool systemBackToRoot = true;
};

class MapScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screens")
    Q_PROPERTY(FilterCubit* filterCubit READ filterCubit CONSTANT)
    Q_PROPERTY(MapCubit* mapCubit READ mapCubit CONSTANT)
    Q_PROPERTY(MapActionCubit* mapActionCubit READ mapActionCubit CONSTANT)
    Q_PROPERTY(AppMapController* map READ map CONSTANT)
    // The list tab's rows: the places that pass the active chip.
    Q_PROPERTY(MapEntityListModel* filteredPlaces READ filteredPlaces CONSTANT)
    // The picked place's card (placeCard keys); empty with no pick.
    Q_PROPERTY(MapPlaceCard currentCard READ currentCard NOTIFY currentCardChanged)
public:
    MapScreenController(MapScreenNavigation navigation, FilterCubit* filter, MapCubit* places, MapActionCubit* actions, AppMapController* map,
                        RouterBase* router, QObject* parent = nullptr);

    FilterCubit* filterCubit() const { return m_filter; }
    MapCubit* mapCubit() const { return m_places; }
    MapActionCubit* mapActionCubit() const { return m_actions; }
    AppMapController* map() const { return m_map; }
    MapEntityListModel* filteredPlaces() const { return m_filteredPlaces; }
    MapPlaceCard currentCard() const;

    // The search action: chips back to "Все", no pick, the search page; the place it returns is
    // picked.
    Q_INVOKABLE void openSearch();
    QCoro::Task<> search();
    // The app bar's back: to the navigation's route when it is below, else one page back.
    Q_INVOKABLE void goBack();
    // The system back: every page above the app's root, or the app bar's back.
    Q_INVOKABLE void systemBack();

signals:
    void currentCardChanged();

private:
    MapScreenNavigation m_navigation;
    QPointer<FilterCubit> m_filter;
    QPointer<MapCubit> m_places;
    QPointer<MapActionCubit> m_actions;
    QPointer<AppMapController> m_map;
    QPointer<RouterBase> m_router;
    MapEntityListModel* m_filteredPlaces;
};

// The search page's own part: it resets the search once, when made, and pops with the chosen place.
class MapSearchController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page")
    Q_PROPERTY(FilterCubit* filterCubit READ filterCubit CONSTANT)
    Q_PROPERTY(MapCubit* mapCubit READ mapCubit CONSTANT)
    // The results: the filtered places narrowed by the search text.
    Q_PROPERTY(MapEntityListModel* searchedPlaces READ searchedPlaces CONSTANT)
public:
    MapSearchController(MapCubit* mapCubit, FilterCubit* filterCubit, RouterBase* router, QObject* parent = nullptr);
    FilterCubit* filterCubit() const { return m_filter; }
    MapCubit* mapCubit() const { return m_places; }
    MapEntityListModel* searchedPlaces() const { return m_searchedPlaces; }
    // Pops the page with row `row` of the searched places.
    Q_INVOKABLE void choose(int row);

private:
    QPointer<MapCubit> m_places;
    QPointer<FilterCubit> m_filter;
    QPointer<RouterBase> m_router;
    MapEntityListModel* m_searchedPlaces = nullptr;
};

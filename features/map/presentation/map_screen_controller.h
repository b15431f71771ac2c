#pragma once
// The holders of one map screen (offices or clinics) and what the screen does with them: errors
// into one snack bar each, the search page, and going back.

#include "features/map/domain/filter_cubit.h"
#include "features/map/domain/map_action_cubit.h"
#include "features/map/domain/map_cubit.h"
#include "features/map/presentation/app_map_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class RouterBase;

class MapScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screens")
    Q_PROPERTY(FilterCubit* filterCubit READ filterCubit CONSTANT)
    Q_PROPERTY(MapCubit* mapCubit READ mapCubit CONSTANT)
    Q_PROPERTY(MapActionCubit* mapActionCubit READ mapActionCubit CONSTANT)
    Q_PROPERTY(AppMapController* map READ map CONSTANT)
public:
    enum class Kind { offices, clinics };

    MapScreenController(Kind kind, FilterCubit* filter, MapCubit* places, MapActionCubit* actions, AppMapController* map,
                        RouterBase* router, QObject* parent = nullptr);

    FilterCubit* filterCubit() const { return m_filter; }
    MapCubit* mapCubit() const { return m_places; }
    MapActionCubit* mapActionCubit() const { return m_actions; }
    AppMapController* map() const { return m_map; }

    // The search action: chips back to "Все", no pick, the search page; the place it returns is
    // picked.
    Q_INVOKABLE void openSearch();
    QCoro::Task<> search();
    // The app bar's back: the clinics go back to the cabinet screen when it is below them.
    Q_INVOKABLE void goBack();
    // The system back: the offices leave every page above the app's root, the clinics go back
    // to the cabinet screen.
    Q_INVOKABLE void systemBack();

private:
    Kind m_kind;
    QPointer<FilterCubit> m_filter;
    QPointer<MapCubit> m_places;
    QPointer<MapActionCubit> m_actions;
    QPointer<AppMapController> m_map;
    QPointer<RouterBase> m_router;
};

// The search page's own part: it resets the search once, when made, and pops with the chosen place.
class MapSearchController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page")
    Q_PROPERTY(FilterCubit* filterCubit READ filterCubit CONSTANT)
    Q_PROPERTY(MapCubit* mapCubit READ mapCubit CONSTANT)
public:
    MapSearchController(MapCubit* mapCubit, FilterCubit* filterCubit, RouterBase* router, QObject* parent = nullptr);
    FilterCubit* filterCubit() const { return m_filter; }
    MapCubit* mapCubit() const { return m_places; }
    // Pops the page with row `row` of the searched places.
    Q_INVOKABLE void choose(int row);

private:
    QPointer<MapCubit> m_places;
    QPointer<FilterCubit> m_filter;
    QPointer<RouterBase> m_router;
};

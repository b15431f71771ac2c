#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "features/map/domain/map_entity.h"

#include <QList>

using MapSnapshot = AsyncSnapshot<bool, ErrorModel>;

struct MapState {
    MapSnapshot mapStateSnapshot = MapSnapshot::waiting();
    // Every place of the last successful load, in the server's order.
    QList<MapEntity> sourceListDataEntity;
    // The places that pass the active chip; the map and the list show these.
    QList<MapEntity> filteredListDataEntity;
    // The places on the search page.
    QList<MapEntity> searchedListDataEntity;
    QString currentSearchText;

    bool operator==(const MapState&) const = default;
};
BOOST_DESCRIBE_STRUCT(MapState, (),
                      (mapStateSnapshot, sourceListDataEntity, filteredListDataEntity, searchedListDataEntity,
                       currentSearchText))

#pragma once

#include "features/map/domain/map_state.h"
#include "features/map/domain/filter_entity.h"

struct FilterState {
    MapSnapshot asyncSnapshot = MapSnapshot::nothing();
    QList<FilterEntity> sourceList;
    // Exactly one entity once the list has loaded.
    QList<FilterEntity> activeList;

    bool operator==(const FilterState&) const = default;
};
BOOST_DESCRIBE_STRUCT(FilterState, (), (asyncSnapshot, sourceList, activeList))

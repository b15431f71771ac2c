#pragma once

#include "features/map/domain/map_entity.h"
#include "libs/app_map/marker_wrapper.h"

#include <QList>

#include <optional>

struct MapActionState {
    // The list holder's places when this holder was made (not updated later).
    QList<MapEntity> sourceList;
    // The places to mark: the list holder's filtered places.
    QList<MapEntity> filteredList;
    QList<MarkerWrapper> markersSet;
    std::optional<MapEntity> currentEntity;

    bool operator==(const MapActionState&) const = default;
};

// QML reads the pick through MapActionCubit's own properties; the state's variant names only it.
template <> struct JsonCodec<MapActionState> {
    static json::value encode(const MapActionState& s) {
        json::object o;
        o["currentEntity"] = toJson(s.currentEntity);
        o["markerCount"] = s.markersSet.size();
        return o;
    }
    static MapActionState decode(const json::value&) { return {}; }
};
Q_DECLARE_METATYPE(MapEntity)

/*
 * Keeps the map markers and the picked place in step with a MapCubit. Each new MapCubit state,
 * delivered queued, copies its filtered places and rebuilds the markers with no pick;
 * setCurrentEntity and marker taps set a pick and rebuild again, so the picked place gets the
 * picked icon and hides other markers on its spot. The emitState override pushes new markers into
 * MarkerModel and signals pick changes.
 */
#include "features/map/domain/map_action_cubit.h"

namespace {
MapActionState initialFor(const MapCubit* mapCubit) {
    MapActionState s;
    // A null MapCubit gives empty lists; otherwise both lists start as its source places.
    if (mapCubit) s.sourceList = mapCubit->state().sourceListDataEntity;
    s.filteredList = s.sourceList;
    return s;
}
} // namespace

MapActionCubit::MapActionCubit(MapCubit* mapCubit, MarkerIcons icons, double devicePixelRatio, QObject* parent)
    : Cubit<MapActionState>(initialFor(mapCubit), parent),
      m_mapCubit(mapCubit),
      m_devicePixelRatio(devicePixelRatio),
      m_icons(std::move(icons)),
      m_markerModel(new MarkerModel(this)) {
    if (m_mapCubit) {
        // List states arrive after the work that emitted them, each distinct state once.
        m_mapCubitSubscription = connect(m_mapCubit, &CubitBase::stateChanged, this, [this] {
            // The state is copied when the signal fires; the duplicate check compares the whole
            // MapState, so a new search text alone also clears the pick.
            QMetaObject::invokeMethod(this, [this, s = m_mapCubit->state()] {
                if (isClosed()) return;
                if (m_lastListState && *m_lastListState == s) return;
                m_lastListState = s;
                MapActionState next = state();
                next.filteredList = s.filteredListDataEntity;
                emitState(std::move(next));
                createMarkers(std::nullopt);
            }, Qt::QueuedConnection);
        });
    }
}

void MapActionCubit::onClose() { disconnect(m_mapCubitSubscription); }

bool MapActionCubit::emitState(MapActionState next) {
    const bool pickChanged = next.currentEntity != state().currentEntity;
    const bool markersChanged = !(next.markersSet == state().markersSet);
    // Differences are taken before the base call, since state() then holds the new value; a
    // refused emit sends no updates.
    if (!Cubit<MapActionState>::emitState(std::move(next))) return false;
    if (markersChanged) m_markerModel->setMarkers(state().markersSet);
    if (pickChanged) emit currentEntityChanged();
    return true;
}

BitmapDescriptor MapActionCubit::iconFor(const MapEntity& place, bool picked) {
    const QString category = place.medRiskName.value_or(m_icons.fallbackCategory);
    auto it = m_icons.byCategory.find(category);
    // A place whose category, or the fallback, has no bundle shows the default marker.
    if (it == m_icons.byCategory.end()) return BitmapDescriptor::defaultMarker();
    return picked ? it->getIconPickedDescriptor(m_devicePixelRatio) : it->getIconDescriptor(m_devicePixelRatio);
}

void MapActionCubit::createMarkers(const std::optional<MapEntity>& picked) {
    const QList<MapEntity> places = state().filteredList;
    const QString pickedId = picked ? picked->generatedId() : QString();
    QList<MarkerWrapper> markers;
    QSet<QString> seen;
    for (const MapEntity& place : places) {
        if (!place.hasPosition()) continue;
        const QString id = place.generatedId();
        const bool isPicked = picked && id == pickedId;
        // Nothing lies over the picked marker.
        if (picked && !isPicked && place.latitude == picked->latitude && place.longitude == picked->longitude) continue;
        MarkerWrapper m;
        m.position = {*place.latitude, *place.longitude};
        m.icon = iconFor(place, isPicked);
        m.key = id;
        m.picked = isPicked;
        m.label = place.spokenName();
        QPointer<MapActionCubit> self(this);
        // The place is copied and the holder held weakly, so a tap after the holder is destroyed
        // does nothing.
        m.onTap = [self, place] {
            if (self) self->setCurrentEntity(place);
        };
        markers << m;
    }
    MapActionState next = state();
    next.markersSet = std::move(markers);
    next.currentEntity = picked;
    emitState(std::move(next));
}

void MapActionCubit::setCurrentEntity(const std::optional<MapEntity>& mapEntity) {
    MapActionState next = state();
    next.currentEntity = mapEntity;
    // This emit signals the pick change; the rebuild below emits the same pick again, so no second
    // signal.
    emitState(std::move(next));
    createMarkers(mapEntity);
}

void MapActionCubit::pickFilteredAt(int row) {
    if (!m_mapCubit) return;
    // Rows index the MapCubit's current filtered places, which may be newer than this state's
    // filteredList until the queued update runs.
    const auto& places = m_mapCubit->state().filteredListDataEntity;
    if (row < 0 || row >= places.size()) return;
    setCurrentEntity(places.at(row));
}

#include "moc_map_action_cubit.cpp"

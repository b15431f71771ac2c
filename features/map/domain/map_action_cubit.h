#pragma once
// The map tab's markers and the picked place. Follows the screen's list holder: every change of
// its places rebuilds the markers and clears the pick. Markers are built synchronously, so the
// newest pick always wins; each icon is read once for the life of the holder.

#include "foundation/domain/cubit.h"
#include "features/map/domain/map_action_state.h"
#include "features/map/domain/map_cubit.h"
#include "features/map/domain/marker_icon_bundle.h"
#include "libs/app_map/marker_model.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MapActionCubit : public CUBIT_BASE(Cubit<MapActionState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screens")
    Q_PROPERTY(MarkerModel* markerModel READ markerModel CONSTANT)
    Q_PROPERTY(bool hasCurrentEntity READ hasCurrentEntity NOTIFY currentEntityChanged)
public:
    MapActionCubit(MapCubit* mapCubit, MarkerIcons icons, double devicePixelRatio, QObject* parent = nullptr);

    // Rebuilds the markers of the filtered places with `picked` as the pick (none clears it).
    void createMarkers(const std::optional<MapEntity>& picked);
    // Picks a place (or clears the pick) and rebuilds the markers.
    void setCurrentEntity(const std::optional<MapEntity>& mapEntity);
    Q_INVOKABLE void clearCurrentEntity() { setCurrentEntity(std::nullopt); }
    // Picks the place of row `row` of the list holder's filtered places.
    Q_INVOKABLE void pickFilteredAt(int row);

    MarkerModel* markerModel() const { return m_markerModel; }
    bool hasCurrentEntity() const { return state().currentEntity.has_value(); }
    const std::optional<MapEntity>& currentEntity() const { return state().currentEntity; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    // The icon a place's marker shows: its category's bundle (the fallback category without one),
    // normal or picked; none (the default marker) for an unknown category.
    BitmapDescriptor iconFor(const MapEntity& place, bool picked);

signals:
    // The pick changed by value (a place, or none).
    void currentEntityChanged();

protected:
    void onClose() override;
    bool emitState(MapActionState next) override;

private:
    QPointer<MapCubit> m_mapCubit;
    QMetaObject::Connection m_mapCubitSubscription;
    std::optional<MapState> m_lastListState;
    double m_devicePixelRatio;
    MarkerIcons m_icons;
    MarkerModel* m_markerModel;
};

#pragma once
// What the map tab does besides drawing: the user's position (asked when the tab is made and on
// the location button), and the camera following the picked place. A position that is missing,
// not finite or out of range moves nothing.

#include "libs/base/clock.h"
#include "features/map/domain/map_action_cubit.h"
#include "libs/app_location/service_location.h"
#include "libs/app_map/map_camera.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AppMapController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screens")
    Q_PROPERTY(MapCamera* camera READ camera CONSTANT)
    Q_PROPERTY(MapActionCubit* actions READ actions CONSTANT)
    Q_PROPERTY(bool locationReady READ locationReady NOTIFY locationReadyChanged)
public:
    // The zoom a camera move to a place or to the user goes to at least.
    static constexpr double kFocusZoom = 15.0;

    AppMapController(MapActionCubit* actions, std::shared_ptr<ServiceLocation> location, Clock& clock = Clock::system(),
                     QObject* parent = nullptr);

    MapCamera* camera() const { return m_camera; }
    MapActionCubit* actions() const { return m_actions; }
    bool locationReady() const { return m_locationReady; }

    // The tab's start: asks whether the position may be used and, if so, goes there once.
    Q_INVOKABLE void start();
    // The map has its size: moves asked so far run, the camera goes to a pick at once.
    Q_INVOKABLE void onMapReady();
    // The location button.
    Q_INVOKABLE void onPressedFab();
    // The same as a task (tests).
    QCoro::Task<> locateUser(bool reportFailure);

    // A coordinate pair fit to move to: both present, finite, in range and not the "0" the
    // server sends for an unknown place.
    static bool movable(std::optional<double> latitude, std::optional<double> longitude);

signals:
    void locationReadyChanged();
    // A message for the error snack bar.
    void errorMessage(const QString& message);

private:
    QCoro::Task<> startLocation();
    void moveToPlace(const MapEntity& place, bool animate);
    void onPickChanged();

    QPointer<MapActionCubit> m_actions;
    std::shared_ptr<ServiceLocation> m_location;
    MapCamera* m_camera;
    bool m_locationReady = false;
    std::optional<MapEntity> m_lastPick;
};

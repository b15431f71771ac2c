/*
 * Ties the location service, the pick held by MapActionCubit and a MapCamera together. start asks
 * for permission and, once it is granted, moves to the user without reporting a failure. The
 * location button repeats the permission step until it succeeds; after that it locates the user
 * and reports failures. A pick change, or the map becoming ready, moves the camera to the picked
 * place. Both coroutines keep a QPointer to the controller and their own copy of the shared
 * service, so a destroyed controller is noticed after each suspension.
 */
#include "features/map/presentation/app_map_controller.h"

#include "foundation/localization/localization.h"

#include <algorithm>
#include <cmath>

AppMapController::AppMapController(MapActionCubit* actions, std::shared_ptr<ServiceLocation> location, Clock& clock,
                                   QObject* parent)
    : QObject(parent), m_actions(actions), m_location(std::move(location)), m_camera(new MapCamera(clock, CameraPosition::initial(), this)) {
    if (m_actions) {
        // The pick present at construction is recorded, so onPickChanged reacts only to a
        // different one.
        m_lastPick = m_actions->state().currentEntity;
        connect(m_actions, &MapActionCubit::currentEntityChanged, this, &AppMapController::onPickChanged);
    }
}

bool AppMapController::movable(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude) return false;
    if (!std::isfinite(*latitude) || !std::isfinite(*longitude)) return false;
    if (std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return false;
    // An exact zero on either axis is refused; for example, (55.7, 0) is not movable.
    return *latitude != 0 && *longitude != 0;
}

void AppMapController::start() { startLocation(); }

QCoro::Task<> AppMapController::startLocation() {
    if (!m_location) co_return;
    QPointer<AppMapController> self(this);
    auto location = m_location;
    bool granted = false;
    try {
        granted = co_await location->isPermissionGranted();
        if (!granted) granted = co_await location->requestPermission();
    } catch (...) {
        granted = false;
    }
    // The controller may have been destroyed during the awaits, so self is checked before any
    // member is touched.
    if (!self || !granted) co_return;
    m_locationReady = true;
    emit locationReadyChanged();
    // At start-up a missing position is no news to show.
    co_await locateUser(false);
}

void AppMapController::onPressedFab() {
    if (!m_locationReady) {
        startLocation();
        return;
    }
    locateUser(true);
}

QCoro::Task<> AppMapController::locateUser(bool reportFailure) {
    if (!m_location) co_return;
    QPointer<AppMapController> self(this);
    auto location = m_location;
    std::optional<AppLatLng> position;
    try {
        position = co_await location->getCurrentLocation();
    } catch (...) {
        position.reset();
    }
    if (!self) co_return;
    if (!position || !movable(position->latitude, position->longitude)) {
        if (reportFailure) emit errorMessage(translate(QStringLiteral("exc_failed_to_get_coordinates")));
        co_return;
    }
    // The zoom never goes down: a camera at zoom 17 stays at 17, and one at 10 goes to 15.
    m_camera->moveCamera({{position->latitude, position->longitude}, std::max(m_camera->zoom(), kFocusZoom)}, true);
}

void AppMapController::moveToPlace(const MapEntity& place, bool animate) {
    if (!movable(place.latitude, place.longitude)) {
        emit errorMessage(translate(QStringLiteral("exc_failed_to_get_coordinates")));
        return;
    }
    m_camera->moveCamera({{*place.latitude, *place.longitude}, std::max(m_camera->zoom(), kFocusZoom)}, animate);
}

void AppMapController::onMapReady() {
    m_camera->setReady(true);
    if (m_actions && m_actions->state().currentEntity) moveToPlace(*m_actions->state().currentEntity, false);
}

void AppMapController::onPickChanged() {
    if (!m_actions) return;
    const auto& pick = m_actions->state().currentEntity;
    // A repeated signal with the same pick does nothing. A cleared pick is recorded but moves
    // nothing.
    if (pick == m_lastPick) return;
    m_lastPick = pick;
    if (pick) moveToPlace(*pick, true);
}

#include "moc_app_map_controller.cpp"

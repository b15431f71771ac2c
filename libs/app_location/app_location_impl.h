#pragma once
// Position from Qt Positioning's default source of the platform. Made anew for every request and
// holding nothing between requests.

#include "libs/app_location/service_location.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QGeoPositionInfoSource;
class QGeoPositionInfo;

class AppLocationImpl : public ServiceLocation {
public:
    // Returns a new source owned by the caller, or nullptr when the platform has none.
    using SourceFactory = std::function<QGeoPositionInfoSource*()>;

    explicit AppLocationImpl(SourceFactory makeSource = {},
                             std::chrono::milliseconds timeout = std::chrono::seconds(15));

    QCoro::Task<std::optional<AppLatLng>> getCurrentLocation() override;
    // Qt 6.4 has no permission API; the platform asks the user itself when the source starts.
    QCoro::Task<bool> isPermissionGranted() override { co_return true; }
    QCoro::Task<bool> requestPermission() override { co_return true; }

private:
    SourceFactory m_makeSource;
    std::chrono::milliseconds m_timeout;
};

// One pending position request: settles once, with a position or with nothing.
class PositionRequest : public QObject {
    Q_OBJECT
public:
    void settle(std::optional<AppLatLng> position);
    void settleWith(const QGeoPositionInfo& info);
    bool isSettled() const { return m_settled; }
    const std::optional<AppLatLng>& position() const { return m_position; }
signals:
    void settled();
private:
    bool m_settled = false;
    std::optional<AppLatLng> m_position;
};

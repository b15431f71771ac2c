#pragma once
// The user's current position for the map. A platform without a position source reports the
// position as unavailable (never as 0, 0, which is a real place in the Gulf of Guinea).

#include <QString>
#include <qcoro/qcorotask.h>

#include <boost/describe.hpp>

#include <optional>

struct AppLatLng {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const AppLatLng&) const = default;
};
BOOST_DESCRIBE_STRUCT(AppLatLng, (), (latitude, longitude))

class ServiceLocation {
public:
    virtual ~ServiceLocation() = default;
    // Nothing when no position can be had.
    virtual QCoro::Task<std::optional<AppLatLng>> getCurrentLocation() = 0;
    virtual QCoro::Task<bool> isPermissionGranted() = 0;
    virtual QCoro::Task<bool> requestPermission() = 0;
};

/*
 * Shared map-test data: a raw offices answer, builders for office and clinic MapEntity values,
 * lookup helpers over filters and place names, a plain PNG tile, and a location service whose
 * answer the test sets. The offices answer includes an entry with a comma latitude and an empty
 * longitude. The location fake defers each answer and counts how often it was asked.
 */
#pragma once
// Places and chip states shared by the map tests.

#include "features/clinics/data/local_filter_repository.h"
#include "features/map/domain/map_entity.h"
#include "features/offices/data/offices_filter_repository.h"
#include "libs/app_location/service_location.h"
#include "tests/support/answer_later.h"

#include <QBuffer>
#include <QImage>
#include <QList>

namespace map_samples {

// The offices' answer: three offices far enough apart to stay single markers at city zoom, one
// without coordinates.
inline const QByteArray kOffices = R"({"data": [
  {"id": 1, "adress": "Тверская, 1", "latitude": "55.7522", "longitude": "37.6156", "phone": "+7 495 100-00-01",
   "time_period_clients": "Пн-Пт 9-18", "landmark": "м. Охотный ряд"},
  {"id": 2, "adress": "Ленинградский проспект, 80", "latitude": "55.81", "longitude": "37.50",
   "time_period_ubitki": "Пн-Пт 10-17", "phone_ubitki": "+7 495 200-00-02"},
  {"id": 3, "adress": "Профсоюзная, 56", "latitude": "55.67", "longitude": "37.72", "phone": "+7 495 300-00-03",
   "time_period_clients": "Пн-Сб 9-20", "time_period_ubitki": "Пн-Пт 9-17"},
  {"id": 4, "adress": "Без координат", "latitude": "55,70", "longitude": ""}
]})";

// Copies the address into both name and address. The phone and hours stay unset unless a non-null
// string is given, but timePeriods is always set to a null QString.
inline MapEntity office(qint64 id, const QString& address, std::optional<double> lat, std::optional<double> lng,
                        const QString& phone = {}, const QString& clientHours = {}, const QString& ubitkiHours = {}) {
    MapEntity e;
    e.id = id;
    e.name = address;
    e.address = address;
    e.latitude = lat;
    e.longitude = lng;
    if (!phone.isNull()) e.phone = phone;
    if (!clientHours.isNull()) e.timePeriodClients = clientHours;
    if (!ubitkiHours.isNull()) e.timePeriodUbitki = ubitkiHours;
    e.timePeriods = QString();
    e.typeItem = QStringLiteral("offices");
    return e;
}

// Coordinates default to a central point, and the category goes to medRiskName.
inline MapEntity clinic(const std::optional<QString>& name, const std::optional<QString>& category,
                        std::optional<double> lat = 55.75, std::optional<double> lng = 37.61,
                        const std::optional<QString>& address = std::nullopt) {
    MapEntity e;
    e.name = name;
    e.medRiskName = category;
    e.latitude = lat;
    e.longitude = lng;
    e.address = address;
    e.typeItem = QStringLiteral("clinics");
    return e;
}

// Returns the first filter of that type, or a default FilterEntity when none matches.
inline FilterEntity chip(const QList<FilterEntity>& list, const QString& type) {
    for (const auto& f : list)
        if (f.type == type) return f;
    return {};
}

inline QStringList names(const QList<MapEntity>& places) {
    QStringList out;
    for (const auto& p : places) out << p.name.value_or(QStringLiteral("<none>"));
    return out;
}

// One plain 256-px tile, as the loopback tile servers answer for any path.
inline QByteArray tilePng(const QColor& colour = QColor(0xE8, 0xE4, 0xD8)) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save() can write the PNG into bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A location service with a position set by the test (none: no fix); counts the asks.
class FixedLocation : public ServiceLocation {
public:
    std::optional<AppLatLng> position;
    int asked = 0;
    QCoro::Task<std::optional<AppLatLng>> getCurrentLocation() override {
        // Counted at once, before the answer is deferred.
        ++asked;
        // Taken before suspending, so changing position after the call does not change this
        // answer.
        const std::optional<AppLatLng> answer = position;
        co_await test_support::answerLater();
        co_return answer;
    }
    // Permission is always reported granted, after the same deferral.
    QCoro::Task<bool> isPermissionGranted() override {
        co_await test_support::answerLater();
        co_return true;
    }
    QCoro::Task<bool> requestPermission() override {
        co_await test_support::answerLater();
        co_return true;
    }
};

} // namespace map_samples

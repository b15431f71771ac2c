#pragma once
// One place on the offices or clinics map.

#include "libs/base/json_codec.h"

#include <QString>

#include <optional>

struct MapEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<double> longitude;
    std::optional<double> latitude;
    std::optional<QString> description;
    std::optional<QString> phone;
    std::optional<QString> timePeriodClients;
    std::optional<QString> timePeriodUbitki;
    std::optional<QString> timePeriods;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> medRiskName;
    std::optional<QString> franchPrc;
    std::optional<QString> url;
    std::optional<QString> phoneUbitki;
    std::optional<QString> landmark;
    QString typeItem;

    bool operator==(const MapEntity&) const = default;

    // id, name, longitude, medRiskName and phone joined; identifies the picked place.
    QString generatedId() const;
    // Both coordinates present (the readers already dropped non-finite and out-of-range values).
    bool hasPosition() const { return latitude.has_value() && longitude.has_value(); }
    bool isOffice() const { return typeItem == QLatin1String(kOffices); }
    // "MapEntity(id: ..., name: ..., ...)" in field order.
    QString text() const;
    // "name. landmark": the heading of its card and its list row.
    QString title() const;
    // The address where it is not the name again (offices give the address as their name).
    QString shownAddress() const;
    // What assistive technology calls the place on the map: its name, landmark and address, those
    // present, as its list row reads them.
    QString spokenName() const;

    static constexpr const char* kOffices = "offices";
    static constexpr const char* kClinics = "clinics";
};
BOOST_DESCRIBE_STRUCT(MapEntity, (),
                      (id, name, address, longitude, latitude, description, phone, timePeriodClients, timePeriodUbitki,
                       timePeriods, createdAt, updatedAt, medRiskName, franchPrc, url, phoneUbitki, landmark, typeItem))

// The shortest decimal text that reads back as the same number; a whole number keeps ".0".
QString shortestDoubleText(double value);

// A coordinate from the server's text: surrounding blanks allowed, a decimal point only. Anything
// else, a non-finite value or one beyond `limit` degrees gives nothing.
std::optional<double> parseCoordinate(const QString& text, double limit);
inline constexpr double kLatitudeLimit = 90.0;
inline constexpr double kLongitudeLimit = 180.0;

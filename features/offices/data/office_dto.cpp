/*
 * Decodes one office from JSON and turns it into a map entity. The place_json helpers read
 * optional keys: an absent key gives nothing, and a decoding error gets its key prefixed. fromJson
 * reads every field as optional. toEntity parses the coordinates against their limits and removes
 * line feeds from the opening hours.
 */
#include "features/offices/data/office_dto.h"

namespace place_json {
// presentValue decides what counts as absent, and a present value of another type fails with the
// key prefixed.
std::optional<QString> text(const json::object& o, const char* key) {
    const json::value* p = presentValue(o, key);
    if (!p) return std::nullopt;
    try { return ::fromJson<QString>(*p); } catch (const JsonDecodeError& e) { throw e.prefixed(key); }
}
std::optional<qint64> integer(const json::object& o, const char* key) {
    const json::value* p = presentValue(o, key);
    if (!p) return std::nullopt;
    // Checked first so that a floating-point or string value is rejected rather than converted.
    // For example, "id": 12.0 fails.
    if (!p->is_int64() && !p->is_uint64()) throw JsonDecodeError(key, "expected integer");
    try { return ::fromJson<qint64>(*p); } catch (const JsonDecodeError& e) { throw e.prefixed(key); }
}
const json::object& object(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    return v.get_object();
}
// Coordinates arrive as text and are parsed against their own limits, and an absent one leaves the
// entity's default in place.
MapEntity placeEntity(const QString& kind, const std::optional<QString>& longitude,
                      const std::optional<QString>& latitude) {
    MapEntity e;
    if (longitude) e.longitude = parseCoordinate(*longitude, kLongitudeLimit);
    if (latitude) e.latitude = parseCoordinate(*latitude, kLatitudeLimit);
    e.typeItem = kind;
    return e;
}
} // namespace place_json

namespace {
std::optional<QString> withoutLineFeeds(std::optional<QString> v) {
    // Only '\n' is removed, and carriage returns stay.
    if (v) v->remove(QLatin1Char('\n'));
    return v;
}
} // namespace

OfficeDto OfficeDto::fromJson(const json::value& v) {
    using namespace place_json;
    const json::object& o = object(v);
    OfficeDto d;
    d.id = integer(o, "id");
    d.adress = text(o, "adress");
    d.longitude = text(o, "longitude");
    d.latitude = text(o, "latitude");
    d.description = text(o, "description");
    d.phone = text(o, "phone");
    d.timePeriodClients = text(o, "time_period_clients");
    d.timePeriodUbitki = text(o, "time_period_ubitki");
    d.createdAt = text(o, "created_at");
    d.updatedAt = text(o, "updated_at");
    d.landmark = text(o, "landmark");
    d.phoneUbitki = text(o, "phone_ubitki");
    return d;
}

MapEntity OfficeDto::toEntity() const {
    // One shared text for every place of the list.
    static const QString kind = QString::fromLatin1(MapEntity::kOffices);
    MapEntity e = place_json::placeEntity(kind, longitude, latitude);
    e.id = id;
    // The address text also serves as the place's name.
    e.name = adress;
    e.address = adress;
    e.description = description;
    e.phone = phone;
    e.timePeriodClients = withoutLineFeeds(timePeriodClients);
    e.timePeriodUbitki = withoutLineFeeds(timePeriodUbitki);
    // Offices leave the combined periods empty and fill only the two separate ones.
    e.timePeriods = QString();
    e.createdAt = createdAt;
    e.updatedAt = updatedAt;
    e.phoneUbitki = phoneUbitki;
    e.landmark = landmark;
    return e;
}

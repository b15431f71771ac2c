#pragma once
// An office as the personal-account server sends it. Every key is optional; a value of another
// JSON type than its own fails the whole answer.

#include "features/map/domain/map_entity.h"

#include <optional>

struct OfficeDto {
    std::optional<qint64> id;
    std::optional<QString> adress;
    std::optional<QString> longitude;
    std::optional<QString> latitude;
    std::optional<QString> description;
    std::optional<QString> phone;
    std::optional<QString> timePeriodClients;
    std::optional<QString> timePeriodUbitki;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> landmark;
    std::optional<QString> phoneUbitki;

    static OfficeDto fromJson(const json::value& v);
    MapEntity toEntity() const;
};

// Reading helpers shared by the place transfer objects.
namespace place_json {
std::optional<QString> text(const json::object& o, const char* key);
std::optional<qint64> integer(const json::object& o, const char* key);
const json::object& object(const json::value& v);
// A place of the map list: its kind, and its coordinates where they read within their limits.
MapEntity placeEntity(const QString& kind, const std::optional<QString>& longitude,
                      const std::optional<QString>& latitude);
} // namespace place_json

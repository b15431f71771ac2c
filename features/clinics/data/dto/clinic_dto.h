#pragma once
// A clinic as the medical-cabinet server sends it: every key an optional text; a value of another
// JSON type fails the whole answer.

#include "features/map/domain/map_entity.h"

#include <optional>

struct ClinicDto {
    std::optional<QString> longitude;
    std::optional<QString> latitude;
    std::optional<QString> medRiskName;
    std::optional<QString> hospName;
    std::optional<QString> addr;
    std::optional<QString> phone;
    std::optional<QString> franchPrc;
    std::optional<QString> url;

    static ClinicDto fromJson(const json::value& v);
    // A clinic with several links in "Url" is kept (its button opens the first one).
    MapEntity toEntity() const;
};

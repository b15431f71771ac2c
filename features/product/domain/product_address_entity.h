#pragma once
// An address chosen from the server's hints: its full text, FIAS level and KLADR code (0 when
// unknown; KLADR codes exceed 2^53, so they stay integers), the country in upper case and the parts
// the hint named. The travel policyholder stores it; the mortgage flow stores it in its own records
// in this same JSON form.

#include "foundation/utils/json_required.h"

#include <optional>

struct ProductAddressEntity {
    QString title;
    qint64 fias = 0;
    qint64 kladr = 0;
    QString country;
    std::optional<QString> region;
    std::optional<QString> city;
    std::optional<QString> street;
    std::optional<QString> house;
    bool operator==(const ProductAddressEntity&) const = default;

    // Precise enough for a policy: region, city, street and house all named (an empty text counts).
    bool isExact() const { return region && city && street && house; }
};
BOOST_DESCRIBE_STRUCT(ProductAddressEntity, (), (title, fias, kladr, country, region, city, street, house))
MARLEVO_JSON_REQUIRED(ProductAddressEntity, "title", "fias", "kladr", "country")

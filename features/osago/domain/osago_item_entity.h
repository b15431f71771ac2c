#pragma once
// One picked item of the vehicle steps (category, make, model, year, properties, purpose): the
// shown name and the back office's identifier (or the value itself for the year and properties).

#include "libs/base/json_codec.h"

#include <QString>

#include <optional>

struct OSAGOItemEntity {
    std::optional<QString> name;
    std::optional<double> identifier;

    // Identifiers compare as numbers, so 5 and 5.0 are the same item.
    bool operator==(const OSAGOItemEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOItemEntity, (), (name, identifier))

size_t qHash(const OSAGOItemEntity& item, size_t seed = 0) noexcept;

// A number as the server expects it: whole values as JSON integers (640189240, not 6.4018924E8),
// others as JSON doubles; absent as null.
json::value osagoNumberToJson(const std::optional<double>& number);
// Text form of a number without exponent or trailing ".0" ("5", "3.5").
QString osagoNumberText(double number);
// A stored identifier as an integer (a fraction cut off); nullopt when absent, not a number or
// beyond the integer range, where a cast would be undefined.
std::optional<qint64> osagoIdentifierOf(const std::optional<double>& identifier);

template <> struct JsonCodec<OSAGOItemEntity> {
    static json::value encode(const OSAGOItemEntity& v);
    static OSAGOItemEntity decode(const json::value& v);
};
template <> struct TextForm<OSAGOItemEntity> {
    static QString text(const OSAGOItemEntity& v);
};

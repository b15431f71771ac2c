/*
 * Converts one picked item to and from JSON, text and a hash. Identifiers leave as JSON integers
 * when whole and within ±2^53 (2^53 being the largest range in which a double holds every integer
 * exactly), and as doubles otherwise. Decoding needs an object, fills only the keys presentValue
 * yields and tags any failure with the field's name.
 */
#include "features/osago/domain/osago_item_entity.h"

#include <QHash>
#include <QLocale>

#include <cmath>

size_t qHash(const OSAGOItemEntity& item, size_t seed) noexcept {
    // 0.0 and -0.0 compare equal, so they must hash alike.
    const double id = item.identifier ? (*item.identifier == 0 ? 0.0 : *item.identifier) : 0.0;
    // The presence flags are hashed too, so an absent name and an empty name hash apart, just as
    // operator== tells them apart.
    return qHashMulti(seed, item.name.value_or(QString()), item.name.has_value(), id, item.identifier.has_value());
}

json::value osagoNumberToJson(const std::optional<double>& number) {
    if (!number) return nullptr;
    const double d = *number;
    // Whole numbers within the exact range of a double go out as integers.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= 9007199254740992.0)
        return json::value(std::int64_t(d));
    return json::value(d);
}

QString osagoNumberText(double number) {
    // Same whole-number test as osagoNumberToJson, so the text and the JSON agree: 5.0 gives "5",
    // while 3.5 falls to the shortest decimal.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= 9007199254740992.0)
        return QString::number(qint64(number));
    // The shortest text that reads back as the same number ("99.4", not "99.400000000000006").
    return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

std::optional<qint64> osagoIdentifierOf(const std::optional<double>& identifier) {
    // 2^63: the first double past the largest qint64.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN and infinities fail isfinite. 2^63 itself is rejected, but -2^63 is kept, since it is
    // exactly the smallest qint64.
    if (!identifier || !std::isfinite(*identifier) || *identifier >= kLimit || *identifier < -kLimit) return std::nullopt;
    // The conversion truncates toward zero: 7.9 gives 7 and -7.9 gives -7.
    return qint64(*identifier);
}

json::value JsonCodec<OSAGOItemEntity>::encode(const OSAGOItemEntity& v) {
    json::object o;
    o["name"] = toJson(v.name);
    o["identifier"] = osagoNumberToJson(v.identifier);
    return o;
}

OSAGOItemEntity JsonCodec<OSAGOItemEntity>::decode(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    const auto& o = v.get_object();
    OSAGOItemEntity item;
    // Each field decodes in its own try, so a failure inside the identifier value is rethrown
    // prefixed with "identifier".
    try {
        if (auto* p = presentValue(o, "name")) item.name = fromJson<QString>(*p);
    } catch (const JsonDecodeError& e) { throw e.prefixed("name"); }
    try {
        if (auto* p = presentValue(o, "identifier")) item.identifier = fromJson<double>(*p);
    } catch (const JsonDecodeError& e) { throw e.prefixed("identifier"); }
    return item;
}

// An absent name goes through toText, and an absent identifier prints as "null".
QString TextForm<OSAGOItemEntity>::text(const OSAGOItemEntity& v) {
    return QStringLiteral("OSAGOItemEntity(name: ") + toText(v.name) + QStringLiteral(", identifier: ")
        + (v.identifier ? osagoNumberText(*v.identifier) : QStringLiteral("null")) + QLatin1Char(')');
}

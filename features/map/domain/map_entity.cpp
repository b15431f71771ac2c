#include "features/map/domain/map_entity.h"

#include <QStringList>

#include <charconv>
#include <cmath>

// With no format or precision given, std::to_chars writes the shortest text that reads back
// exactly. For example, 37.6 gives "37.6", and 55.0 gives "55", which then becomes "55.0".
// Non-finite values are handled first so they get fixed words instead.
QString shortestDoubleText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}

namespace {
// The common form "-12.345678" read straight from the text's characters (a plain decimal: a
// minus, digits, one point between digits); nothing for any other form. The value is the same
// correctly rounded double that QString::toDouble gives.
std::optional<double> plainDecimal(QStringView t) {
    // The 32-byte buffer caps this path at 31 characters; longer text falls back to the slower
    // path in parseCoordinate.
    char buffer[32];
    if (t.size() == 0 || t.size() >= qsizetype(sizeof buffer)) return std::nullopt;
    bool point = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool minus = c == u'-' && i == 0;
        // A point counts only once, not first, not last and not right after the minus. So "-12.5"
        // passes, while "-.5", "12." and "1.2.3" fall back.
        const bool dot = c == u'.' && !point && i > 0 && i + 1 < t.size() && t[i - 1] != u'-';
        if (!digit && !minus && !dot) return std::nullopt;
        point |= dot;
        // Only ASCII digits, '-' and '.' reach this line, so narrowing to char keeps their value.
        buffer[i] = char(c);
    }
    // A lone minus has no digits and would make from_chars fail anyway; it is refused here
    // directly.
    if (t.size() == 1 && t[0] == u'-') return std::nullopt;
    double v = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + t.size(), v);
    // The end check requires the whole text to be consumed, not just a leading number.
    if (error != std::errc() || end != buffer + t.size()) return std::nullopt;
    return v;
}
} // namespace

std::optional<double> parseCoordinate(const QString& text, double limit) {
    // The quick result still needs the finite and limit checks; for example, "91.0" against
    // kLatitudeLimit 90 gives nothing.
    if (const auto plain = plainDecimal(text); plain) {
        if (!std::isfinite(*plain) || std::fabs(*plain) > limit) return std::nullopt;
        return plain;
    }
    // Trimming lets " 12.5 " through on this path, since the quick path refused the blanks.
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Only plain decimal notation: sign, digits, one point, optional exponent. No comma, no
    // locale forms, no "inf"/"nan".
    static const QString allowed = QStringLiteral("+-0123456789.eE");
    for (QChar c : t)
        if (!allowed.contains(c)) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

QString MapEntity::generatedId() const {
    const auto textOf = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
    // For example, id 7, name "A", longitude 37.6, no medRiskName and phone "1" give
    // "7A37.6null1".
    return (id ? QString::number(*id) : QStringLiteral("null")) + textOf(name)
        + (longitude ? shortestDoubleText(*longitude) : QStringLiteral("null")) + textOf(medRiskName) + textOf(phone);
}

QString MapEntity::text() const {
    QString s = QStringLiteral("MapEntity(");
    bool first = true;
    // Walks the public members in the order listed in BOOST_DESCRIBE_STRUCT.
    boost::mp11::mp_for_each<boost::describe::describe_members<MapEntity, boost::describe::mod_public>>([&](auto D) {
        if (!first) s += QStringLiteral(", ");
        first = false;
        s += QString::fromLatin1(D.name) + QStringLiteral(": ");
        const auto& v = this->*D.pointer;
        using M = std::remove_cvref_t<decltype(v)>;
        // Coordinates go through shortestDoubleText so their digits match generatedId; every other
        // member goes through toText.
        if constexpr (std::is_same_v<M, std::optional<double>>) s += v ? shortestDoubleText(*v) : QStringLiteral("null");
        else s += toText(v);
    });
    return s + QLatin1Char(')');
}

// A missing side stays empty; a place with only the name "Office" gives "Office. ".
QString MapEntity::title() const { return name.value_or(QString()) + QStringLiteral(". ") + landmark.value_or(QString()); }

QString MapEntity::shownAddress() const {
    const QString a = address.value_or(QString());
    return a != name.value_or(QString()) ? a : QString();
}

QString MapEntity::spokenName() const {
    QStringList parts;
    // Blank parts are dropped and the rest trimmed. For example, name " A ", no landmark and
    // address "B" give "A. B".
    for (const QString& part : {name.value_or(QString()), landmark.value_or(QString()), shownAddress()})
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
    return parts.join(QStringLiteral(". "));
}

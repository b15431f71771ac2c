#include "features/map/domain/map_entity.h"

#include <charconv>
#include <cmath>

QString shortestDoubleText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}

std::optional<double> parseCoordinate(const QString& text, double limit) {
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
    return (id ? QString::number(*id) : QStringLiteral("null")) + textOf(name)
        + (longitude ? shortestDoubleText(*longitude) : QStringLiteral("null")) + textOf(medRiskName) + textOf(phone);
}

QString MapEntity::text() const {
    QString s = QStringLiteral("MapEntity(");
    bool first = true;
    boost::mp11::mp_for_each<boost::describe::describe_members<MapEntity, boost::describe::mod_public>>([&](auto D) {
        if (!first) s += QStringLiteral(", ");
        first = false;
        s += QString::fromLatin1(D.name) + QStringLiteral(": ");
        const auto& v = this->*D.pointer;
        using M = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<M, std::optional<double>>) s += v ? shortestDoubleText(*v) : QStringLiteral("null");
        else s += toText(v);
    });
    return s + QLatin1Char(')');
}

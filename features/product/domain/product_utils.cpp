#include "features/product/domain/product_utils.h"

#include "foundation/utils/utils.h"

#include <QRegularExpression>

namespace ProductUtils {

std::optional<double> getClearNumFromString(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString clean = *text;
    // Every blank, the no-break one of formatted prices included.
    clean.removeIf([](QChar c) { return c.isSpace(); });
    clean.replace(QLatin1Char(','), QLatin1Char('.'));
    // An integer or a decimal with digits on both sides of the point, optionally signed.
    static const QRegularExpression number(QStringLiteral("\\A[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\z"));
    if (!number.match(clean).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = clean.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QDate normalisedDate(int year, int month, int day) {
    // Months run on into the next years, then days into the next months.
    const int zeroBased = month - 1;
    int years = zeroBased / 12;
    int m = zeroBased % 12;
    if (m < 0) {
        m += 12;
        years -= 1;
    }
    const QDate first(year + years, m + 1, 1);
    if (!first.isValid()) return {};
    return first.addDays(qint64(day) - 1);
}

QString incrementDayToDateTime(int days, const std::optional<QString>& date, const Clock& clock) {
    const QDate from = date ? parseStrictDate(*date) : clock.today();
    if (!from.isValid()) return {};
    const QDate shifted = normalisedDate(from.year(), from.month(), from.day() + days);
    return shifted.isValid() ? shifted.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate sixMonthsFrom(const QDate& today) { return normalisedDate(today.year(), today.month() + 6, today.day()); }

QString incrementMonthToDateTime(const Clock& clock) {
    const QDate limit = sixMonthsFrom(clock.today());
    return limit.isValid() ? limit.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace ProductUtils

/*
 * Turns the back office's decimal sums into exact hundredths, adds them up, and writes prices with
 * spaced thousands and a comma before two decimals.
 */
#include "features/mortgage/mortgage_calculator/domain/mortgage_results.h"

#include <QRegularExpression>

namespace mortgage_results {

std::optional<qint64> hundredths(const QString& sum) {
    static const QRegularExpression decimal(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d*))?$"));
    const auto m = decimal.match(sum.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    // A digit run too long for qint64 fails the conversion, and the text then counts as no number.
    const qint64 whole = m.captured(2).toLongLong(&ok);
    if (!ok) return std::nullopt;
    // Padding makes left(2) and at(2) always exist. For example, "12500.5" gives fraction "5000",
    // so 50 is added and '0' does not round: 1250050. "1.005" gives "005000": 0 is added, then '5'
    // rounds up to 101.
    const QString fraction = m.captured(3) + QStringLiteral("000");
    qint64 cents = whole * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5')) ++cents;
    // The sign is applied after rounding, so "-0.005" gives -1.
    return m.captured(1).isEmpty() ? cents : -cents;
}

QString total(const InsurancePrecalculationState& state) {
    qint64 cents = 0;
    for (const auto* s : {&state.healthInsurancePrecalculationResult, &state.propertyInsurancePrecalculationResult,
                          &state.titleInsurancePrecalculationResult})
        if (s->data) cents += hundredths(s->data->sum).value_or(0);
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    // The digits are built from the magnitude so that a % 100 is never negative. For example, -5
    // gives "-0.05".
    const qint64 a = cents < 0 ? -cents : cents;
    return sign + QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString formatPrice(const QString& price) {
    const QStringList parts = price.split(QLatin1Char('.'));
    QString integer = parts.first();
    QString fraction = parts.size() >= 2 ? parts.at(1) : QStringLiteral("00");
    // Spaces are inserted from the right every three digits. For "1234567", the first insert is at
    // 4, giving "1234 567", then at 1, giving "1 234 567".
    for (qsizetype i = integer.size() - 3; i > 0; i -= 3) integer.insert(i, QLatin1Char(' '));
    if (fraction.size() == 1) fraction += QLatin1Char('0');
    return integer + QStringLiteral(", ") + fraction;
}

bool showsCoborrower(const QString& sumCoborrower) {
    return !sumCoborrower.isEmpty() && sumCoborrower != QStringLiteral("0.0") && sumCoborrower != QStringLiteral("0");
}

} // namespace mortgage_results

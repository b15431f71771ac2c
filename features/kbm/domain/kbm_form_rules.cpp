/*
 * Pure helpers behind the form steps: the coefficient list as two-decimal texts, a check of the
 * typed recalculation date against a given moment, one licence series copied into both series
 * fields, and the previous driver's fields stripped before the request leaves the driver step. The
 * date check is also registered with the text-field registry against a fixed moment.
 */
#include "features/kbm/domain/kbm_form_rules.h"

#include "foundation/utils/text_field_registry.h"

namespace KBMFormRules {

QStringList kbmOptions() {
    static const double values[] = {0.46, 0.52, 0.57, 0.63, 0.68, 0.74, 0.78, 0.83, 0.91, 1.0, 1.17, 1.76, 2.25, 2.94, 3.92};
    QStringList out;
    // Each value goes through kbmText, so 1.0 becomes "1.00", the same text a chosen option is
    // later stored as.
    for (double v : values) out << kbmText(v);
    return out;
}

QString kbmText(double value) { return QString::number(value, 'f', 2); }

std::optional<QString> kbmDateError(const QString& text, const QDateTime& now) {
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid()) return QStringLiteral("invalid_date");
    // Midnight of the date is compared with now moved by whole 24-hour days. With now at noon, 60
    // days ahead passes and 61 is too late; 364 days back passes and 365 is already too early.
    const QDateTime midnight(date, QTime(0, 0));
    constexpr qint64 day = 24LL * 60 * 60 * 1000;
    if (midnight > now.addMSecs(60 * day)) return QStringLiteral("wrong_kbm_date.too_late");
    if (midnight < now.addMSecs(-365 * day)) return QStringLiteral("wrong_kbm_date.too_early");
    return std::nullopt;
}

KBMRequestEntity withLicenseSeries(KBMRequestEntity kbm, const QString& series) {
    kbm.documentSeries = series;
    kbm.licenseSeries = series;
    return kbm;
}

KBMRequestEntity withPreviousLicenseSeries(KBMRequestEntity kbm, const QString& series) {
    kbm.previousDocumentSeries = series;
    kbm.previousLicenseSeries = series;
    return kbm;
}

KBMRequestEntity toSend(KBMRequestEntity kbm, bool previousDriver) {
    if (previousDriver) return kbm;
    // These six are what the previous-driver inputs write; reset fields go out as null in toJson.
    kbm.previousFirstname.reset();
    kbm.previousLastname.reset();
    kbm.previousPatronymic.reset();
    kbm.previousDocumentSeries.reset();
    kbm.previousLicenseSeries.reset();
    kbm.previousLicenseNumber.reset();
    return kbm;
}

} // namespace KBMFormRules

// The recalculation date as typed, against a fixed moment so that a finding replays.
MARLEVO_TEXT_FIELD(text_field_registry::keyRule(QStringLiteral("KBMFormRules::kbmDateError"), [](const QString& text) {
    return KBMFormRules::kbmDateError(text, QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
}))

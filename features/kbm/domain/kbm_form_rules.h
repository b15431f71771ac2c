#pragma once
// The rules of the bonus-malus form steps, apart from their pages.

#include "features/kbm/domain/kbm_request_entity.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace KBMFormRules {

// The coefficients offered, each written with two decimals ("0.46" ... "3.92").
QStringList kbmOptions();
QString kbmText(double value);

// The recalculation date as typed ("dd.MM.yyyy"): the translation key of its error, or nothing.
// A text that is no date is a field error, checked before the range (at most 365 days back, at
// most 60 days ahead, counted from `now` in days of 24 hours).
std::optional<QString> kbmDateError(const QString& text, const QDateTime& now);

// One licence series fills both series fields.
KBMRequestEntity withLicenseSeries(KBMRequestEntity kbm, const QString& series);
KBMRequestEntity withPreviousLicenseSeries(KBMRequestEntity kbm, const QString& series);

// The request as sent: with the previous-driver switch off, what was typed into that form goes
// as null.
KBMRequestEntity toSend(KBMRequestEntity kbm, bool previousDriver);

} // namespace KBMFormRules

#pragma once
// Small helpers of the travel product: reading a typed amount, and the day and month shifts that
// bound the contract dates. Shifts let the calendar run on: 31 August plus 6 months is
// "31 February", which is 2 or 3 March (QDate::addMonths would clamp it to February's last day).

#include "libs/base/clock.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ProductUtils {
// Blanks removed, commas as points, then an integer or decimal number; null for null or no number.
std::optional<double> getClearNumFromString(const std::optional<QString>& text);

// The day `day` of the month `month` of `year`, days and months past the end running on.
QDate normalisedDate(int year, int month, int day);

// `date` ("dd.MM.yyyy", today when absent) plus `days`, as "dd.MM.yyyy"; empty when it does not parse.
QString incrementDayToDateTime(int days, const std::optional<QString>& date = std::nullopt,
                               const Clock& clock = Clock::system());
// Today with the month number plus 6, same day of month, as "dd.MM.yyyy".
QString incrementMonthToDateTime(const Clock& clock = Clock::system());
// The same limit as a date.
QDate sixMonthsFrom(const QDate& today);
} // namespace ProductUtils

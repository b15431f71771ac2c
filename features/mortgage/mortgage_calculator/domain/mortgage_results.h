#pragma once
// The figures of the results page: the price rows, their total and how a price is written.

#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"

#include <optional>

namespace mortgage_results {
// A decimal text ("12500.5") in whole hundredths, rounded half up; nullopt when it is no number.
std::optional<qint64> hundredths(const QString& sum);
// Life and health, property and title added on exact hundredths, written with two decimals. The
// co-borrower's part is already inside the life-and-health sum, so it is not added again; an
// empty or missing sum counts as 0, and so does one that is not a number.
QString total(const InsurancePrecalculationState& state);
// "1234567.5" -> "1 234 567, 50"; "950" -> "950, 00"; "12.345" -> "12, 345".
QString formatPrice(const QString& price);
// Whether the co-borrower row is shown: a sum that is neither empty nor "0" nor "0.0".
bool showsCoborrower(const QString& sumCoborrower);
} // namespace mortgage_results

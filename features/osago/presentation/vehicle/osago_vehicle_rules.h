#pragma once
// The decisions of the vehicle steps, kept apart from any screen: the make title by category, the
// previous-choice mark, the year rows, where the year leads, the properties field by category, the
// pre-filled property value and the nameplate texts.

#include "foundation/routing/page_route_info.h"
#include "foundation/utils/field_validators.h"
#include "features/osago/domain/osago_vehicle_entity.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AppValidators;
class OSAGOVehicleCubit;

namespace OSAGOVehicleRules {

// The identifier of a pick as an integer; 0 when missing, not a number or out of range.
qint64 idOf(const std::optional<OSAGOItemEntity>& item);
QString nameOf(const std::optional<OSAGOItemEntity>& item);

// The title key of the make step.
QString makeTitleKey(qint64 categoryId);

// A row is the earlier choice when the history slot's name contains the row's name (a missing row
// name counts as ""); a missing slot or name marks nothing.
bool isPrevious(const std::optional<OSAGOItemEntity>& historySlot, const std::optional<QString>& rowName);

// ---- year -------------------------------------------------------------------------------------
inline constexpr int yearRowCount = 21; // twenty years and "previously"
// The year row i stands for: this year minus i.
int rowYear(int row, const QDate& today);
// What a tap on row i picks: the year, or 0 for the last row ("previously").
int pickedYear(int row, const QDate& today);
// The row's text: the year, or the translation of "previously" for the last row.
QString yearRowText(int row, const QDate& today);
// Cars, trucks and buses enter a property after the year; the others go to the purpose.
bool hasPropertiesStep(qint64 categoryId);
PageRouteInfo stepAfterYear(qint64 categoryId, OSAGOVehicleCubit* holder);

// ---- properties -------------------------------------------------------------------------------
struct PropertiesField {
    QString titleKey;
    QString labelKey;
    QString validatorName; // the AppValidators getter
};
PropertiesField propertiesField(qint64 categoryId);
FieldValidatorPtr propertiesValidator(qint64 categoryId, const AppValidators& validators);
// Removes a trailing 0 (with the points before it) that no digit follows, for texts with a
// fraction only: "3.50" gives "3.5", "100" stays "100".
QString _vehiclePropertiesHistoryValueHandler(const QString& text);
// The field's first text: the history value, "" without one.
QString propertiesFieldText(const std::optional<OSAGOItemEntity>& historyProperties);
// The entered text as the value stored: trimmed and parsed, 0 when it does not parse.
double propertiesValue(const QString& text);

// ---- nameplates -------------------------------------------------------------------------------
// The year as the nameplates show it: "" when 0 or missing.
QString yearText(const std::optional<OSAGOItemEntity>& year);
// The property rounded to a whole number with the lower-cased unit, trimmed; "" when missing.
QString roundedPropertyText(const OSAGOVehicleEntity& vehicle);

} // namespace OSAGOVehicleRules

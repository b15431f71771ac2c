/*
 * Pure helpers shared by the vehicle steps, with no state of their own. They read ids and names
 * from optional items, pick keys and validators by category id, and map year rows to years. They
 * also shape property numbers for the field and the nameplates. Absent input gives 0 or "", not an
 * error.
 */
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "foundation/utils/app_validators.h"
#include "features/osago/domain/osago_item_entity.h"
#include "features/osago/domain/osago_vehicle_cubit.h"
#include "features/osago/presentation/timeline/osago_timeline_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace OSAGOVehicleRules {

qint64 idOf(const std::optional<OSAGOItemEntity>& item) {
    // An absent item, or an absent or rejected identifier, gives 0. Callers treat 0 as "none".
    return osagoIdentifierOf(item ? item->identifier : std::nullopt).value_or(0);
}

// "" when the item or its name is absent.
QString nameOf(const std::optional<OSAGOItemEntity>& item) { return item ? item->name.value_or(QString()) : QString(); }

QString makeTitleKey(qint64 categoryId) {
    switch (categoryId) {
    case OSAGOVehicleCategory::bus: return QStringLiteral("bus_brand");
    case OSAGOVehicleCategory::truck: return QStringLiteral("truck_make");
    case OSAGOVehicleCategory::car: return QStringLiteral("car_brand");
    case OSAGOVehicleCategory::motorcycle: return QStringLiteral("motorcycle_or_scooter_brand");
    case OSAGOVehicleCategory::tram: return QStringLiteral("tram_brand");
    case OSAGOVehicleCategory::trolleybus: return QStringLiteral("trolleybus_brand");
    // Every other id falls here, including 0 when no category is picked.
    default: return QStringLiteral("special_equipment_brand");
    }
}

bool isPrevious(const std::optional<OSAGOItemEntity>& historySlot, const std::optional<QString>& rowName) {
    if (!historySlot || !historySlot->name) return false;
    // A substring test, case-sensitive. A history "Camry XV70" marks the row "Camry" too. A row
    // without a name tests "", which any history name contains, so it is marked.
    return historySlot->name->contains(rowName.value_or(QString()), Qt::CaseSensitive);
}

// ---- year -------------------------------------------------------------------------------------

int rowYear(int row, const QDate& today) { return today.year() - row; }

// Row 0 is the current year and row 1 the year before. The last row is the "previously" row, which
// yields 0 rather than a year.
int pickedYear(int row, const QDate& today) { return row == yearRowCount - 1 ? 0 : rowYear(row, today); }

QString yearRowText(int row, const QDate& today) {
    return row == yearRowCount - 1 ? translate(QStringLiteral("previously")) : QString::number(rowYear(row, today));
}

bool hasPropertiesStep(qint64 categoryId) {
    // Only these three categories ask for a property. All the others skip straight to the purpose
    // step.
    return categoryId == OSAGOVehicleCategory::car || categoryId == OSAGOVehicleCategory::bus
        || categoryId == OSAGOVehicleCategory::truck;
}

PageRouteInfo stepAfterYear(qint64 categoryId, OSAGOVehicleCubit* holder) {
    if (hasPropertiesStep(categoryId)) return OSAGOVehiclePropertiesRoute({.osagoVehicleCubit = holder});
    return OSAGOPurposeUsingVehicleRoute({.osagoVehicleCubit = holder});
}

// ---- properties -------------------------------------------------------------------------------

PropertiesField propertiesField(qint64 categoryId) {
    switch (categoryId) {
    case OSAGOVehicleCategory::bus:
        return {QStringLiteral("number_of_passenger_seats"), QStringLiteral("number_of_seats_pcs"),
                QStringLiteral("rangePlacesValidator")};
    case OSAGOVehicleCategory::truck:
        return {QStringLiteral("permissible_maximum_weight"), QStringLiteral("mass_ton"),
                QStringLiteral("rangeMassValidator")};
    case OSAGOVehicleCategory::car:
        return {QStringLiteral("vehicle_power_car"), QStringLiteral("power_h_p"),
                QStringLiteral("rangePowerEngineValidator")};
    default:
        // Motorcycles, trams and every other category share one key for both title and label, and
        // the generic range validator.
        return {QStringLiteral("vehicle_power"), QStringLiteral("vehicle_power"), QStringLiteral("rangeValidator")};
    }
}

FieldValidatorPtr propertiesValidator(qint64 categoryId, const AppValidators& validators) {
    return validators.byName(propertiesField(categoryId).validatorName);
}

QString _vehiclePropertiesHistoryValueHandler(const QString& text) {
    // Only a fraction loses its trailing zero; a whole number such as 100 keeps every digit.
    if (!text.contains(QLatin1Char('.'))) return text;
    // Matches the last 0 with no digit after it, along with a dot just before it. So "2.0" becomes
    // "2" and "1.50" becomes "1.5", but only the final zero goes: "1.500" becomes "1.50".
    static const QRegularExpression trailingZero(QStringLiteral(R"(([.]*0)(?!.*\d))"));
    return QString(text).remove(trailingZero);
}

QString propertiesFieldText(const std::optional<OSAGOItemEntity>& historyProperties) {
    // No history, or history without a number, leaves the field empty.
    if (!historyProperties || !historyProperties->identifier) return {};
    return _vehiclePropertiesHistoryValueHandler(osagoNumberText(*historyProperties->identifier));
}

double propertiesValue(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Spaces around the text are ignored, so " 120 " gives 120. Unparsable text, or an infinite or
    // NaN result, gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

// ---- nameplates -------------------------------------------------------------------------------

QString yearText(const std::optional<OSAGOItemEntity>& year) {
    const qint64 y = idOf(year);
    // A year of 0, the id of an absent item, shows no text.
    return y == 0 ? QString() : QString::number(y);
}

QString roundedPropertyText(const OSAGOVehicleEntity& vehicle) {
    if (!vehicle.vehicleProperties || !vehicle.vehicleProperties->identifier) return {};
    // Rounds half away from zero, so 149.5 shows as 150.
    const double rounded = std::round(*vehicle.vehicleProperties->identifier);
    // The unit is lowercased after a space. The trim drops that space when the unit is empty,
    // leaving just "150".
    return (QString::number(rounded, 'f', 0) + QLatin1Char(' ') + OSAGOTimeline::propertyUnit(vehicle).toLower())
        .trimmed();
}

} // namespace OSAGOVehicleRules

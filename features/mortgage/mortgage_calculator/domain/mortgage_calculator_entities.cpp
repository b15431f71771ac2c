/*
 * Maps the property and tariff enums to server codes, which are their names, and to a translated
 * name for display.
 */
#include "features/mortgage/mortgage_calculator/domain/mortgage_calculator_entities.h"

#include "foundation/localization/localization.h"

QString serverCode(PropertyType type) { return enumName(type); }

QString serverCode(TariffType type) { return enumName(type); }

QString displayText(PropertyType type) {
    QString text = Localization::instance().text(enumName(type));
    // An empty translation is returned as it is, so the first letter is never indexed.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

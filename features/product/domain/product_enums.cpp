/*
 * Maps the travel enums to the back-office codes and signs, and reads a trip purpose from its
 * constant's name.
 */
#include "features/product/domain/product_enums.h"

#include "libs/base/json_codec.h"

QString code(ProductGenderType type) {
    switch (type) {
    case ProductGenderType::male: return QStringLiteral("М");
    case ProductGenderType::female: return QStringLiteral("Ж");
    // none leaves the switch and yields an empty string; the currency functions below do the same.
    case ProductGenderType::none: break;
    }
    return {};
}

QString code(ProductCurrencyType type) {
    switch (type) {
    case ProductCurrencyType::rub: return QStringLiteral("RUR");
    case ProductCurrencyType::usd: return QStringLiteral("USD");
    case ProductCurrencyType::eur: return QStringLiteral("EUR");
    case ProductCurrencyType::none: break;
    }
    return {};
}

QString unicode(ProductCurrencyType type) {
    switch (type) {
    case ProductCurrencyType::rub: return QStringLiteral("₽");
    case ProductCurrencyType::usd: return QStringLiteral("$");
    case ProductCurrencyType::eur: return QStringLiteral("€");
    case ProductCurrencyType::none: break;
    }
    return {};
}

namespace ProductPurposeOfTheTrip {
ProductPurposeOfTheTripType getTypeFromString(const QString& text) {
    // "none" is not a class code: it stays none like any unknown text.
    const auto type = enumFromName<ProductPurposeOfTheTripType>(text);
    return type.value_or(ProductPurposeOfTheTripType::none);
}
} // namespace ProductPurposeOfTheTrip

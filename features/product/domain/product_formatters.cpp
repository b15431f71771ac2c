/*
 * Builds the masks and character filters of the product forms and registers each one under a name,
 * so a text field can ask for its formatters by that name. mask() turns every '#' of a pattern
 * into one place that accepts a character of the given class. allow() keeps only the characters
 * that match a one-character pattern.
 */
#include "features/product/domain/product_formatters.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/app_constants.h"
#include "foundation/utils/text_field_registry.h"

namespace {
TextInputFormatterPtr mask(const char* pattern, const QString& placeholderClass) {
    return std::make_shared<MaskTextInputFormatter>(
        QString::fromLatin1(pattern),
        MaskTextInputFormatter::Filter{{QLatin1Char('#'), QRegularExpression(placeholderClass)}});
}
// Every '#' takes one digit, so "###-###" holds six digits around the fixed dash.
TextInputFormatterPtr digitsMask(const char* pattern) { return mask(pattern, QStringLiteral("[0-9]")); }
TextInputFormatterPtr allow(const QString& oneCharacter) {
    return std::make_shared<FilteringTextInputFormatter>(QRegularExpression(oneCharacter));
}
} // namespace

// Digits and the slash are allowed, so "120/80" passes as typed.
TextInputFormatterPtr ProductFormatters::bloodPressure() { return allow(QStringLiteral("[\\d/]")); }

// Eleven digits, in groups of three, three, three and two.
TextInputFormatterPtr ProductFormatters::snils() { return digitsMask("###-###-### ##"); }

// Twelve places that take letters or digits as AppConstants defines them, not digits alone.
TextInputFormatterPtr ProductFormatters::innFormatter() {
    return std::make_shared<MaskTextInputFormatter>(
        QStringLiteral("############"),
        MaskTextInputFormatter::Filter{{QLatin1Char('#'), AppConstants::regexLettersNumbersWithoutSymbols()}});
}

TextInputFormatterPtr ProductFormatters::departmentCode() { return digitsMask("###-###"); }

QList<TextInputFormatterPtr> ProductFormatters::number(bool russianPassport) {
    if (russianPassport) return {digitsMask("######")};
    // The digit filter runs first, and the length limit then keeps at most foreignNumberMaxLength
    // characters; for a Russian passport the mask alone limits the number to six digits.
    return {allow(QStringLiteral("[0-9]")), std::make_shared<LengthLimitingTextInputFormatter>(foreignNumberMaxLength)};
}

TextInputFormatterPtr ProductFormatters::series(bool russianPassport) {
    // The foreign series allows Latin and Cyrillic letters, Ё and ё included, and digits, with no
    // length limit.
    return russianPassport ? digitsMask("####") : allow(QStringLiteral("[0-9А-ЯЁа-яёA-Za-z]"));
}

TextInputFormatterPtr ProductFormatters::insured(bool cyrillicOnly) {
    return allow(cyrillicOnly ? QStringLiteral("[А-ЯЁа-яё \\-]") : QStringLiteral("[А-ЯЁа-яёA-Za-z \\-]"));
}

TextInputFormatterPtr ProductFormatters::inLatin() { return allow(QStringLiteral("[A-Za-z \\-]")); }

TextInputFormatterPtr ProductFormatters::inRus() { return allow(QStringLiteral("[А-ЯЁа-яё \\-]")); }

namespace {
using text_field_registry::formatter;
using List = QList<TextInputFormatterPtr>;
} // namespace

// Each name maps to a factory that builds new formatters on every call. The number and series
// names carry the passport kind and the insured names carry the alphabet, which picks the bool
// that is passed.
MARLEVO_TEXT_FIELD(text_field_registry::join({
    formatter(QStringLiteral("ProductFormatters::bloodPressure"), [] { return List{ProductFormatters::bloodPressure()}; }),
    formatter(QStringLiteral("ProductFormatters::snils"), [] { return List{ProductFormatters::snils()}; }),
    formatter(QStringLiteral("ProductFormatters::innFormatter"), [] { return List{ProductFormatters::innFormatter()}; }),
    formatter(QStringLiteral("ProductFormatters::departmentCode"), [] { return List{ProductFormatters::departmentCode()}; }),
    formatter(QStringLiteral("ProductFormatters::number russian"), [] { return ProductFormatters::number(true); }),
    formatter(QStringLiteral("ProductFormatters::number foreign"), [] { return ProductFormatters::number(false); }),
    formatter(QStringLiteral("ProductFormatters::series russian"), [] { return List{ProductFormatters::series(true)}; }),
    formatter(QStringLiteral("ProductFormatters::series foreign"), [] { return List{ProductFormatters::series(false)}; }),
    formatter(QStringLiteral("ProductFormatters::insured cyrillic"), [] { return List{ProductFormatters::insured(true)}; }),
    formatter(QStringLiteral("ProductFormatters::insured any"), [] { return List{ProductFormatters::insured(false)}; }),
    formatter(QStringLiteral("ProductFormatters::inLatin"), [] { return List{ProductFormatters::inLatin()}; }),
    formatter(QStringLiteral("ProductFormatters::inRus"), [] { return List{ProductFormatters::inRus()}; }),
}))

/*
 * Input formatters for the travel forms' fields, plus the text and cursor logic of the date field.
 * Mask formatters map each '#' of a pattern to one character class. Filtering formatters get a
 * pattern meant to match a single character. `ProductDateField` builds a day.month.year text from
 * up to eight digits, putting translated placeholders where digits are missing.
 */
#include "features/product/presentation/product_formatters.h"

#include "app/localization/localization.h"
#include "app/utils/app_constants.h"

namespace {
// Only '#' is mapped in the filter, to the given character class.
TextInputFormatterPtr mask(const char* pattern, const QString& placeholderClass) {
    return std::make_shared<MaskTextInputFormatter>(
        QString::fromLatin1(pattern),
        MaskTextInputFormatter::Filter{{QLatin1Char('#'), QRegularExpression(placeholderClass)}});
}
TextInputFormatterPtr digitsMask(const char* pattern) { return mask(pattern, QStringLiteral("[0-9]")); }
TextInputFormatterPtr allow(const QString& oneCharacter) {
    return std::make_shared<FilteringTextInputFormatter>(QRegularExpression(oneCharacter));
}
} // namespace

// Digits and the slash, as in "120/80".
TextInputFormatterPtr ProductFormatters::bloodPressure() { return allow(QStringLiteral("[\\d/]")); }

// Eleven digits, grouped as "123-456-789 01".
TextInputFormatterPtr ProductFormatters::snils() { return digitsMask("###-###-### ##"); }

TextInputFormatterPtr ProductFormatters::innFormatter() {
    // Twelve places, each a letter or digit by the app's shared pattern.
    return std::make_shared<MaskTextInputFormatter>(
        QStringLiteral("############"),
        MaskTextInputFormatter::Filter{{QLatin1Char('#'), AppConstants::regexLettersNumbersWithoutSymbols()}});
}

TextInputFormatterPtr ProductFormatters::departmentCode() { return digitsMask("###-###"); }

QList<TextInputFormatterPtr> ProductFormatters::number(bool russianPassport) {
    // A Russian number is exactly six digit places. A foreign one allows digits only, with its
    // length capped by a second formatter at `foreignNumberMaxLength`.
    if (russianPassport) return {digitsMask("######")};
    return {allow(QStringLiteral("[0-9]")), std::make_shared<LengthLimitingTextInputFormatter>(foreignNumberMaxLength)};
}

TextInputFormatterPtr ProductFormatters::series(bool russianPassport) {
    // Four digits for a Russian passport; otherwise Cyrillic, Latin letters and digits, with no
    // length cap.
    return russianPassport ? digitsMask("####") : allow(QStringLiteral("[0-9А-ЯЁа-яёA-Za-z]"));
}

TextInputFormatterPtr ProductFormatters::insured(bool cyrillicOnly) {
    // Names allow letters, spaces and hyphens; `cyrillicOnly` drops the Latin letters.
    return allow(cyrillicOnly ? QStringLiteral("[А-ЯЁа-яё \\-]") : QStringLiteral("[А-ЯЁа-яёA-Za-z \\-]"));
}

TextInputFormatterPtr ProductFormatters::inLatin() { return allow(QStringLiteral("[A-Za-z \\-]")); }

TextInputFormatterPtr ProductFormatters::inRus() { return allow(QStringLiteral("[А-ЯЁа-яё \\-]")); }

namespace ProductDateField {
QString placeholder() { return translate(QStringLiteral("enter_date.full")); }

QString format(const QString& text) {
    // Only the first eight ASCII digits are kept; any other character is dropped. For example,
    // "12a03" keeps "1203" and gives "12.03." followed by four year placeholders.
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 8) digits += c;
    const QString day = translate(QStringLiteral("enter_date.day"));
    const QString month = translate(QStringLiteral("enter_date.month"));
    const QString year = translate(QStringLiteral("enter_date.year"));
    // The i-th kept digit, or the placeholder for its part.
    auto at = [&](int i, const QString& fill) { return i < digits.size() ? QString(digits[i]) : fill; };
    return at(0, day) + at(1, day) + QLatin1Char('.') + at(2, month) + at(3, month) + QLatin1Char('.') + at(4, year)
        + at(5, year) + at(6, year) + at(7, year);
}

int cursorAfterLastNumber(const QString& text) {
    // Scans from the end, so the result is just after the last digit or '+'. A text "12.0"
    // followed by letters gives 4; a text with neither gives 0.
    for (int i = int(text.size()) - 1; i >= 0; --i)
        if (text[i].isDigit() || text[i] == QLatin1Char('+')) return i + 1;
    return 0;
}
} // namespace ProductDateField

/*
 * Groups the digits of an edited money text in threes from the right, and registers the formatter
 * under "MoneyFormatter" for the text-field registry.
 */
#include "foundation/utils/money_formatter.h"

#include "foundation/utils/text_field_registry.h"

#include <memory>

TextEditValue MoneyFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const {
    QString digits = newValue.text;
    digits.remove(QLatin1Char(' '));
    // A cursor past the end of an emptied field is placed at its end.
    if (newValue.cursorOrEnd() == 0) return {newValue.text, 0};
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    // Walks from the last digit, prepending it and a blank before every fourth: "1234567" gives "1
    // 234 567" with the cursor at 9.
    for (qsizetype k = 0; k < digits.size(); ++k) {
        if (k > 0 && k % 3 == 0) grouped.prepend(QLatin1Char(' '));
        grouped.prepend(digits.at(digits.size() - 1 - k));
    }
    return {grouped, int(grouped.size())};
}

MARLEVO_TEXT_FIELD(text_field_registry::formatter(QStringLiteral("MoneyFormatter"), [] {
    return QList<TextInputFormatterPtr>{std::make_shared<MoneyFormatter>()};
}))

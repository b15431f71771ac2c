/*
 * Lays up to eight typed digits over the localized day, month and year fills and finds where the
 * cursor belongs. It also registers a check that formatting twice changes nothing and that the
 * cursor stays within the text.
 */
#include "foundation/presentation/kit/date_mask_field.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/text_field_registry.h"

#include <stdexcept>

namespace DateMaskField {
QString placeholder() { return translate(QStringLiteral("enter_date.full")); }

QString format(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 8) digits += c;
    const QString day = translate(QStringLiteral("enter_date.day"));
    const QString month = translate(QStringLiteral("enter_date.month"));
    const QString year = translate(QStringLiteral("enter_date.year"));
    auto at = [&](int i, const QString& fill) { return i < digits.size() ? QString(digits[i]) : fill; };
    return at(0, day) + at(1, day) + QLatin1Char('.') + at(2, month) + at(3, month) + QLatin1Char('.') + at(4, year)
        + at(5, year) + at(6, year) + at(7, year);
}

int cursorAfterLastNumber(const QString& text) {
    // The scan runs from the end. QChar::isDigit also accepts non-ASCII digits, which format
    // drops.
    for (int i = int(text.size()) - 1; i >= 0; --i)
        if (text[i].isDigit() || text[i] == QLatin1Char('+')) return i + 1;
    return 0;
}
} // namespace DateMaskField

MARLEVO_TEXT_FIELD(text_field_registry::join({
    // The date field keeps its shape when written again, and its cursor stays within the text.
    text_field_registry::check(QStringLiteral("DateMaskField"), [](const QString& text, const QString&) {
        // The check holds only while the day, month and year fills contain no ASCII digits, which
        // the second pass would read as typed digits.
        const QString once = DateMaskField::format(text);
        if (DateMaskField::format(once) != once) throw std::logic_error("a formatted date changes when formatted again");
        const int cursor = DateMaskField::cursorAfterLastNumber(once);
        // A logic_error is thrown when the cursor falls outside 0 to the text length.
        if (cursor < 0 || cursor > once.size()) throw std::logic_error("the date field's cursor is outside its text");
    }),
}))

#include "moc_date_mask_field.cpp"

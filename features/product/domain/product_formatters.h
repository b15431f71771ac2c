#pragma once
// The input masks and filters of the travel and mortgage forms. Every member builds a new formatter.
//
// Decisions beyond the letter of the forms: name filters also keep "-" and blanks (double-barrelled
// and multi-part names), and a foreign passport number keeps at most 12 digits.

#include "foundation/utils/text_input_formatters.h"

class ProductFormatters {
public:
    static constexpr int foreignNumberMaxLength = 12;

    static TextInputFormatterPtr bloodPressure();
    static TextInputFormatterPtr snils();
    static TextInputFormatterPtr innFormatter();
    static TextInputFormatterPtr departmentCode();
    // Russian passport: six digits; otherwise up to 12 digits.
    static QList<TextInputFormatterPtr> number(bool russianPassport);
    // Russian passport: four digits; otherwise letters and digits.
    static TextInputFormatterPtr series(bool russianPassport);
    // Cyrillic letters only when `cyrillicOnly`, else Cyrillic and Latin; with blanks and "-".
    static TextInputFormatterPtr insured(bool cyrillicOnly);
    static TextInputFormatterPtr inLatin();
    static TextInputFormatterPtr inRus();
};

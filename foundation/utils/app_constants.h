#pragma once
// App-wide constants shared by formatters and validators.

#include <QRegularExpression>

class AppConstants {
public:
    // One Latin or Cyrillic letter (Ё and ё included) or one digit. Built once, shared.
    static const QRegularExpression& regexLettersNumbersWithoutSymbols();
};

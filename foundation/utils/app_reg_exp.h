#pragma once
// Shared regular expressions of the text utilities. Each getter builds a new expression; all are
// case-sensitive and match UTF-16 code units against ASCII classes (\d is 0-9 only).

#include <QRegularExpression>

class AppRegExp {
public:
    // Any character but a digit.
    static QRegularExpression listNumber();
    // A fully formatted phone number: "+7 (900) 123-4567".
    static QRegularExpression checkPhoneMask();
    // Characters dropped from a medical policy number before it is grouped.
    static QRegularExpression dmsMask();
    // A trailing extension number in parentheses; group 1 holds its digits.
    static QRegularExpression additionalNumber();
    // Everything but digits and "+".
    static QRegularExpression phoneNumber();
};

#pragma once
// Shared helpers for phone numbers, medical policy numbers, grouped amounts and dates.
// Dates typed by users are "dd.MM.yyyy" texts in local time; rules that depend on "today" take it
// from a Clock so tests can fix the day.

#include "foundation/localization/date_locale.h"
#include "libs/base/clock.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

class QQuickItem;

// A date text that does not parse.
class DateFormatError : public std::runtime_error {
public:
    explicit DateFormatError(const QString& text)
        : std::runtime_error("Trying to read dd.MM.yyyy from " + text.toStdString()) {}
};

// ---- phone numbers ----
// "+7 (900) 123-4567" from a number in any notation (the first digit is dropped, digits after the
// eleventh ignored); empty when there are fewer than eleven digits.
QString formatNumberPhone(const QString& text);
// Digits and "+" only: the first 12 characters when there is a "+", else the first 11; nothing
// when fewer than 11 characters remain.
std::optional<QString> getClearPhoneNumber(const std::optional<QString>& text);
// The digits of a trailing "(123)", or empty.
QString getAdditionalNumber(const QString& text);
// What a phone field holds once focused: "+7 " when empty, else its text unchanged.
QString addTextToEmptyController(const QString& text);

// ---- medical policy numbers ----
// Groups a policy number as typed: 6-3-6 then "-" (or "/" for the 785/94, 85, 180 series) and the rest.
QString dmsMask(const QString& text);
// Characters start..end-1 that exist, trimmed.
QString getSubstring(const QString& text, int start, int end);

// ---- amounts ----
// Digits in groups of three separated by blanks, at least three digits ("005", "1 500 000").
QString separatorIntNumber(qint64 number);
inline QString separatorIntNumber(int number) { return separatorIntNumber(qint64(number)); }
// Rounded to a whole number first; empty for a value that is not finite.
QString separatorIntNumber(double number);

// ---- dates ----
// Whole years from birth to today.
int calculateAge(const QDate& birth, const QDate& today = Clock::system().today());
// "05 Марта 2024" from "5.3.2024" or "05.03.2024"; empty for empty; a text that is no date comes
// back unchanged.
QString appFormatDate(const QString& text, const DateLocale& table);
// The table of an interface language: English for "en", Russian otherwise.
const DateLocale& getCurrentDateLocale(const QString& languageCode);
bool isRussianLocale(const QString& languageCode);
// Today plus four days as "dd.MM.yyyy": the nearest allowed policy start.
std::optional<QString> incrementDayFormatDateNow(const Clock& clock = Clock::system());
// One year later, one day earlier ("01.03.2024" -> "28.02.2025"). Throws DateFormatError.
QString mortgageEndOfPolicyCalc(const QString& text);
// The part of the period [first, second] still ahead of now, in 0..1 rounded to two decimals;
// 0 for texts that are no dates and for an empty period.
double convertDateToIndicatorProgress(const QString& first, const QString& second,
                                      const QDateTime& now = Clock::system().now());

// Strict "dd.MM.yyyy" (two, two and four digits, an existing day); invalid QDate otherwise.
QDate parseStrictDate(const QString& text);
// Lenient "d.M.y" (one or two digits for day and month, up to four for the year, an existing day).
QDate parseLenientDate(const QString& text);

// ---- screen helpers ----
// Takes the focus off the field of the context's window and closes the on-screen keyboard.
void hideKeyboard(QQuickItem* context = nullptr);
// Size of the context's window (or of the primary screen) in logical pixels.
double mqHeight(QQuickItem* context = nullptr);
double mqWidth(QQuickItem* context = nullptr);

#pragma once
// Text helpers of the app (the AppString extension).

#include <QString>

#include <optional>

namespace AppString {
// Lower case with a capital first letter; product abbreviations stay as written.
QString capitalize(const QString& text);
// "IVANOV Ivan" -> "Ivanov Ivan" for exactly two words split at single blanks; other texts unchanged.
QString fullNameCapitalize(const QString& text);
// true for "true", false for "false", nothing otherwise.
std::optional<bool> tryParseBool(const QString& text);
// Without U+2028 line separators.
QString removeWrapNewLine(const QString& text);
} // namespace AppString

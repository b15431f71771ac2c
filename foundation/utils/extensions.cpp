/*
 * Small text helpers: capitalising names and titles, reading the two literal booleans and
 * stripping line separators.
 */
#include "foundation/utils/extensions.h"

#include <QStringList>

namespace AppString {

QString capitalize(const QString& text) {
    static const QStringList keep = {QStringLiteral("ОСАГО"), QStringLiteral("ДМС"), QStringLiteral("КАСКО"),
                                     QStringLiteral("VHI")};
    // A listed abbreviation is kept only when it is the whole text; otherwise "hELLO wORLD"
    // becomes "Hello world".
    if (text.isEmpty() || keep.contains(text)) return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString fullNameCapitalize(const QString& text) {
    // Splitting at single blanks means "A  B" (two blanks) yields three words and comes back
    // unchanged.
    const QStringList words = text.split(QLatin1Char(' '));
    // An empty first word (a leading blank) has no letter to capitalise.
    if (words.size() != 2 || words[0].isEmpty()) return text;
    return words[0].left(1).toUpper() + words[0].mid(1).toLower() + QLatin1Char(' ') + words[1];
}

std::optional<bool> tryParseBool(const QString& text) {
    // Case-sensitive: "True" gives nothing.
    if (text == QStringLiteral("true")) return true;
    if (text == QStringLiteral("false")) return false;
    return std::nullopt;
}

QString removeWrapNewLine(const QString& text) {
    QString out = text;
    out.remove(QChar(0x2028));
    return out;
}

} // namespace AppString

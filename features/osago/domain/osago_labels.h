#pragma once
// Some draft fields keep a translated label (the identifier kind "vin", the period "3 месяца").
// A draft saved in one interface language must still be understood after a language switch, so
// such labels are matched against the texts of every shipped language, not only the active one.

#include <QString>
#include <QStringList>

// The text of a key in one shipped language (from its translation table); empty when missing.
QString osagoTranslationIn(const QString& languageCode, const QString& key);
// The text in the active language first, then in each shipped language; no duplicates, no empties.
QStringList osagoTranslationsOf(const QString& key);
// Does `label` equal the text of `key` in any language?
bool osagoLabelMatches(const QString& label, const QString& key);

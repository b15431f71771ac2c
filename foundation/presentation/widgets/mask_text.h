#pragma once
// The text a MaskTextFormField shows over its (invisible) input: the typed characters in place of
// the mask's first ones, the rest of the mask behind them, and whatever was typed beyond the mask.
// Highlighted terms (found ignoring case) are drawn grey, everything else black.

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mask_text {
// "123" over "xxxxxx-xxx" -> "123xxx-xxx"; "1234567" over "xxx-x" -> "1234567".
QString build(const QString& mask, const QString& typed);
// One flag per character of `text`: true where a highlighted term covers it.
QList<bool> highlighted(const QString& text, const QStringList& terms);
// The shown text as styled text (escaped), the highlighted parts in `grey`, the rest in `black`.
QString styled(const QString& mask, const QString& typed, const QStringList& terms, const QColor& grey, const QColor& black);
} // namespace mask_text

class MaskText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString build(const QString& mask, const QString& typed) { return mask_text::build(mask, typed); }
    Q_INVOKABLE static QString styled(const QString& mask, const QString& typed, const QStringList& terms,
                                      const QColor& grey, const QColor& black) {
        return mask_text::styled(mask, typed, terms, grey, black);
    }
};

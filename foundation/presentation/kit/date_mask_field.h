#pragma once
// The date mode of the kit's entry field (FormEntryField): the digits typed go over the
// placeholders of day, month and year ("1Д.ММ.ГГГГ"), and the cursor stands after the last digit.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DateMaskField {
// The whole placeholder ("enter_date.full") that an empty date field shows once tapped.
QString placeholder();
// The text rewritten from its digits (at most eight; the rest are dropped).
QString format(const QString& text);
// Just after the last digit or "+", or 0 without one.
int cursorAfterLastNumber(const QString& text);
} // namespace DateMaskField

// The same for QML.
class DateMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit DateMask(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QString placeholder() const { return DateMaskField::placeholder(); }
    Q_INVOKABLE QString format(const QString& text) const { return DateMaskField::format(text); }
    Q_INVOKABLE int cursor(const QString& text) const { return DateMaskField::cursorAfterLastNumber(text); }
};

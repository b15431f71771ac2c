#pragma once
// What the travel form parts ask of C++: the date mode of ProductTextFormField and the checks the
// parts carry themselves (the code field's required check).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ProductFields : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ProductFields(QObject* parent = nullptr) : QObject(parent) {}

    // The placeholder an empty date field shows once tapped ("enter_date.full").
    Q_INVOKABLE QString datePlaceholder() const;
    // The date field's text rebuilt from the digits typed, over the day, month and year letters.
    Q_INVOKABLE QString formatDate(const QString& text) const;
    // Where the caret goes in a date field: after the last digit or "+", else at the start.
    Q_INVOKABLE int dateCursor(const QString& text) const;
    // The required check of the travel forms: its message, or "" when the text passes.
    Q_INVOKABLE QString emptyMessage(const QString& text) const;
    // The birth-date check of the travel forms (no date after today): its message, or "".
    Q_INVOKABLE QString birthdayMessage(const QString& text) const;
};

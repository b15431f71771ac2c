#pragma once
// What the travel form parts ask of C++: the checks the parts carry themselves (the code field's
// required check, the birth date).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ProductFields : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ProductFields(QObject* parent = nullptr) : QObject(parent) {}

    // The required check of the travel forms: its message, or "" when the text passes.
    Q_INVOKABLE QString emptyMessage(const QString& text) const;
    // The birth-date check of the travel forms (no date after today): its message, or "".
    Q_INVOKABLE QString birthdayMessage(const QString& text) const;
};

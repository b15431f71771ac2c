#pragma once
// Opening the insurer's documents (user agreement, personal-data consent) by alias, from the list
// loaded for the interface language.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DataUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Starts opening the one document with this alias; shows the error snack bar when there is none
    // or more than one, or the list cannot be read. A failure of the opening itself is not shown.
    Q_INVOKABLE static void checkAndOpenUrl(const QString& alias);
};

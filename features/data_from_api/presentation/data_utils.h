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
    // or more than one ("exc_something_went_wrong"), or when the list cannot be read or the address
    // cannot be opened ("exc_checking_net").
    Q_INVOKABLE static void checkAndOpenUrl(const QString& alias);
    // The address of the mortgage combination rules; empty when no single document has that alias.
    Q_INVOKABLE static QString getDocumentUrl();
};

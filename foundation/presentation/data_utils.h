#pragma once
// QML's way to the insurer's documents (user agreement, personal-data consent) by alias. The
// documents' feature hands it the opening; shared widgets and any screen reach it by this name.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

class DataUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Services {
        // Starts opening the one document with this alias, showing its own failures.
        std::function<void(const QString& alias)> open;
        // The address of the mortgage combination rules; empty when there is none.
        std::function<QString()> combinationRuleUrl;
    };
    explicit DataUtils(Services services, QObject* parent = nullptr);

    // The engine's instance: the one the documents' module set; before that (a screen test) one
    // without a document list, which asks to check the connection.
    static DataUtils* create(QQmlEngine*, QJSEngine*);
    static void setInstance(DataUtils* utils);
    // How the app's document links show a failure: the error snack bar.
    static void showError(const QString& text);

    // Starts opening the one document with this alias; shows the error snack bar when there is none
    // or more than one ("exc_something_went_wrong"), or when the list cannot be read or the address
    // cannot be opened ("exc_checking_net"). Without the opening (the documents' feature has not
    // set this up yet) there is no list to read.
    Q_INVOKABLE void checkAndOpenUrl(const QString& alias) const;
    // The address of the mortgage combination rules; empty when no single document has that alias.
    Q_INVOKABLE QString getDocumentUrl() const;

private:
    Services m_services;
};

#pragma once
// Opening the cabinet's documents (printed forms, the memo, a bill's form): only an https link is
// used; that same link is checked with a HEAD request (no token) and, when it answers, opened.
// Otherwise a warning snack bar with the caller's title says the document is not available.

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class DmsLkGlobalCubit;

namespace DmsDocuments {
// The link as text: an absent link reads "null".
QString linkText(const QVariant& link);
QCoro::Task<> tryOpenDocument(DmsLkGlobalCubit& cabinet, QString warningTitle, QVariant link);
} // namespace DmsDocuments

// QML: DmsUtils.tryOpenDocument(qsTr("war_policy_not_available"), link); returns at once.
class DmsUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // A null link (null or undefined in QML) is an absent one.
    Q_INVOKABLE static void tryOpenDocument(const QString& warningTitle, const QString& link);
};

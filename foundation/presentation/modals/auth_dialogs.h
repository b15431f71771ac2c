#pragma once
// The log-out question, shared by the More tab and the medical cabinet.

#include "foundation/presentation/modals/overlay_entries.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AuthDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The platform-styled question; the handle finishes with true only when the user confirmed
    // (a dismissal finishes cancelled). Callers act only on true.
    Q_INVOKABLE static ModalHandle* showLogOutDialog();
    static QUrl logOutDialogUrl();
};

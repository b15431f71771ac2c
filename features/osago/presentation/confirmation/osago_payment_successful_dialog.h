#pragma once
// The dialog that ends a paid OSAGO purchase: "payment accepted" and one "ok".

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModalHandle;

ModalHandle* showOSAGOPaymentSuccessfulDialog();

class OSAGOPaymentSuccessfulDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit OSAGOPaymentSuccessfulDialog(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE ModalHandle* show() { return showOSAGOPaymentSuccessfulDialog(); }
};

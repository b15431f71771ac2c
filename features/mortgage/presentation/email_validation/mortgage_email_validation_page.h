#pragma once
// The e-mail code screen: the confirmation of one contract again, with the code the back office
// sent to the customer's e-mail. A code still asked for shows "not_valid_email_code" and the
// customer may try another; an accepted one closes the screen with the payment page's address,
// which the check step opens and follows.

#include "foundation/routing/screen_registry.h"
#include "features/mortgage/data/mortgage_contract_dtos.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class CalculationCubit;

class MortgageEmailValidationPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the e-mail code screen")
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    using Accepted = std::function<void(const QString& paymentPageUrl)>;
    MortgageEmailValidationPage(CalculationCubit& calculation, AgrConfirmDto body, QString email, Accepted accepted,
                                QObject* parent = nullptr);

    QString email() const { return m_email; }
    QString code() const { return m_code; }
    void setCode(const QString& code);
    bool busy() const { return m_busy; }
    const AgrConfirmDto& body() const { return m_body; }

    // "confirm": each tap is a new confirmation with the code as typed.
    Q_INVOKABLE void confirm();
    // The same, awaited (tests).
    QCoro::Task<> runConfirm();

    static ScreenBinding screenBinding();

signals:
    void codeChanged();
    void busyChanged();

private:
    void setBusy(bool busy);

    QPointer<CalculationCubit> m_calculation;
    AgrConfirmDto m_body;
    QString m_email;
    Accepted m_accepted;
    QString m_code;
    bool m_busy = false;
};

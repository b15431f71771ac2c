#pragma once
// The e-mail code page of a policy payment: the code typed here is sent with the payment request
// again. Every finished answer but one still asking for the code closes the page (a wrong code
// after a banner); once it is closed, an answer with a payment link opens the payment page.

#include "features/policies/domain/policy_payment_cubits.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class RoutePage;
class StackRouter;

class PolicyConfirmationOfPurchasePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the e-mail code route")
    // The logged-in user's e-mail, where the code went ("" without one).
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    PolicyConfirmationOfPurchasePage(PolicyPaymentCubit& cubit, std::optional<PolicyConfirmRequestModel> model,
                                     QString email, StackRouter* router, RoutePage* page, QObject* parent = nullptr);

    QString email() const { return m_email; }
    bool loading() const;

    // The code field's message ("" when the code may be sent).
    Q_INVOKABLE QString validateCode(const QString& code) const;
    // Sends the request with the code as typed; false (nothing sent) when the field's check fails.
    Q_INVOKABLE bool confirm(const QString& code);

signals:
    void loadingChanged();

private:
    void onState();

    QPointer<PolicyPaymentCubit> m_cubit;
    std::optional<PolicyConfirmRequestModel> m_model;
    QString m_email;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_page;
    bool m_done = false;
};

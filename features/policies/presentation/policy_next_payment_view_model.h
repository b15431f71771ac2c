#pragma once
// What the next-payment page shows and does: the policy, the chosen payment method (the fast
// payment system whenever the page opens), the sum, the pay button that asks for a payment link
// (taps while one is asked for send nothing), and the payment page for the link that comes back.

#include "features/policies/domain/policy_entity.h"
#include "features/policies/domain/policy_payment_cubits.h"
#include "features/product/domain/product_payment_type.h"
#include "features/data_from_api/domain/document_links.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class StackRouter;

struct PolicyNextPaymentView {
    Q_GADGET
    QML_VALUE_TYPE(policyNextPaymentView)
    Q_PROPERTY(QString paymentType MEMBER paymentType)
    Q_PROPERTY(QString methodText MEMBER methodText)
    Q_PROPERTY(bool waiting MEMBER waiting)
public:
    QString paymentType; // the method's code, as AppSelectPayment takes it
    QString methodText;
    bool waiting = false;
    bool operator==(const PolicyNextPaymentView&) const = default;
};

class PolicyNextPaymentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the next-payment route")
    Q_PROPERTY(QString policyTitle READ policyTitle CONSTANT)
    Q_PROPERTY(QString policyNumber READ policyNumber CONSTANT)
    Q_PROPERTY(QString paymentSum READ paymentSum CONSTANT)
    Q_PROPERTY(QString paymentDate READ paymentDate CONSTANT)
    Q_PROPERTY(PolicyNextPaymentView view READ view NOTIFY changed)
public:
    PolicyNextPaymentViewModel(PolicyNextPaymentCubit& cubit, StackRouter* router, PolicyEntity policy,
                               DocumentLinks documents, QObject* parent = nullptr);

    QString policyTitle() const { return m_policy.title(); }
    QString policyNumber() const { return m_policy.number; }
    QString paymentSum() const { return m_policy.paymentSum; }
    QString paymentDate() const { return m_policy.paymentDate; }
    PolicyNextPaymentView view() const;
    ProductPaymentType method() const { return m_method; }

    Q_INVOKABLE void openMethodPicker();
    // The method whose text it is; an unknown text changes nothing.
    Q_INVOKABLE void chooseMethod(const QString& text);
    Q_INVOKABLE void pay();
    Q_INVOKABLE void openAgreement();

signals:
    void changed();

private:
    void onState();

    QPointer<PolicyNextPaymentCubit> m_cubit;
    QPointer<StackRouter> m_router;
    PolicyEntity m_policy;
    DocumentLinks m_documents;
    ProductPaymentType m_method = ProductPaymentType::cTypePaySBPElplat;
};

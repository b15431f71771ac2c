#pragma once
// What the prolongation page shows and does, without QML: the view of the answer (its rows), the
// progress while the back office calculates, the payment block with the chosen method, and the
// reactions to the page's prolongation and payment holders (e-mail code page, payment page, error
// banners). The page only draws these values.

#include "foundation/domain/value_list_model.h"
#include "foundation/domain/user_entity.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/domain/policy_payment_cubits.h"
#include "features/policies/presentation/policy_prolong_views.h"
#include "features/product/domain/product_payment_type.h"
#include "features/data_from_api/domain/document_links.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class StackRouter;

struct PolicyProlongView {
    Q_GADGET
    QML_VALUE_TYPE(policyProlongView)
    Q_PROPERTY(bool fullPageProgress MEMBER fullPageProgress)
    Q_PROPERTY(bool gap MEMBER gap)
    Q_PROPERTY(bool progress MEMBER progress)
    Q_PROPERTY(bool paymentBlock MEMBER paymentBlock)
    Q_PROPERTY(bool makeChanges MEMBER makeChanges)
    Q_PROPERTY(bool retry MEMBER retry)
    Q_PROPERTY(QString methodName MEMBER methodName)
    Q_PROPERTY(QString methodIcon MEMBER methodIcon)
    Q_PROPERTY(QString buttonText MEMBER buttonText)
    Q_PROPERTY(QString premiumSum MEMBER premiumSum)
public:
    bool fullPageProgress = false; // a payment request runs: nothing else shows
    bool gap = false;
    bool progress = false;         // the back office is still calculating
    bool paymentBlock = false;
    bool makeChanges = false;
    bool retry = false;            // the repeats ran out of time
    QString methodName;
    QString methodIcon;
    QString buttonText;
    QString premiumSum;
    bool operator==(const PolicyProlongView&) const = default;
};

class PolicyProlongViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the prolongation route")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(PolicyProlongView view READ view NOTIFY changed)
    // The answer's view as rows (ProlongRow roles).
    Q_PROPERTY(ValueListModelBase* rows READ rowsModel CONSTANT)
public:
    PolicyProlongViewModel(PolicyCubit& policyCubit, PolicyPaymentCubit& payment, StackRouter* router,
                           PolicyEntity policy, UserEntity user, DocumentLinks documents, QObject* parent = nullptr);

    QString title() const;
    PolicyProlongView view() const;
    ValueListModelBase* rowsModel() { return &m_rows; }
    QList<ProlongRow> rows() const;
    const QStringList& methodNames() const { return m_methodNames; }
    const QString& selectedMethod() const { return m_selected; }
    const std::optional<PolicyConfirmRequestModel>& lastRequest() const { return m_lastRequest; }

    // The chosen method: the fast payment system for the first name, card otherwise; its code.
    ProductPaymentType method() const;
    QString typePay() const;
    Q_INVOKABLE void openMethodPicker();
    // An empty choice selects nothing (the empty text).
    Q_INVOKABLE void chooseMethod(const QString& name);
    Q_INVOKABLE void pay();
    Q_INVOKABLE void makeChanges();
    Q_INVOKABLE void openConsent();
    // Starts the repeats again after they ran out of time.
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    void refresh();
    void onPolicyState();
    void onPaymentState();
    QCoro::Task<> openPayment(QString link);

    QPointer<PolicyCubit> m_policyCubit;
    QPointer<PolicyPaymentCubit> m_payment;
    QPointer<StackRouter> m_router;
    PolicyEntity m_policy;
    UserEntity m_user;
    QStringList m_methodNames;
    QStringList m_methodIcons;
    QString m_selected;
    std::optional<PolicyConfirmRequestModel> m_lastRequest;
    DocumentLinks m_documents;
    ValueListModel<ProlongRow> m_rows;
};

#pragma once
// The e-mail code page of a travel purchase: the code typed here confirms the purchase of the
// page's draft again. A wrong code keeps the page; the right one closes it with the new
// calculation (the price screen takes it over), then opens the payment page of the draft's payment
// method (the other method's link when the chosen one has none; an error when there is neither);
// paying removes that draft.

#include "features/product/domain/product_confirmation_of_purchase_cubit.h"
#include "features/product/domain/product_draft_cubit.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class RoutePage;
class StackRouter;

class ProductConfirmationOfPurchasePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the e-mail code route")
    Q_PROPERTY(ProductConfirmationOfPurchaseCubit* cubit READ cubit CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    // The e-mail escaped for the styled paragraph that names it.
    Q_PROPERTY(QString emailHtml READ emailHtml CONSTANT)
    Q_PROPERTY(ProductDraftCubit* drafts READ drafts CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    ProductConfirmationOfPurchasePage(ProductConfirmationOfPurchaseCubit* cubit, ProductDraftCubit& drafts,
                                      StackRouter* router, RoutePage* page, QObject* parent = nullptr);

    ProductConfirmationOfPurchaseCubit* cubit() const { return m_cubit; }
    // The policyholder's e-mail, where the code went ("" without one).
    QString email() const { return m_email; }
    QString emailHtml() const { return m_email.toHtmlEscaped(); }
    ProductDraftCubit* drafts() const { return m_drafts; }
    bool loading() const;

    // The code field's message ("" when the code may be sent).
    Q_INVOKABLE QString validateCode(const QString& code) const;
    // Sends the code as typed; false (nothing sent) when the field's check fails.
    Q_INVOKABLE bool confirm(const QString& code);

signals:
    void loadingChanged();

private:
    void onState();
    void finish(const ProductCalcEntity& calc);

    QPointer<ProductConfirmationOfPurchaseCubit> m_cubit;
    QPointer<ProductDraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_page;
    QString m_draftId;
    QString m_email;
    bool m_done = false;
};

#pragma once
// Confirms a travel purchase with the code the back office sent to the policyholder's e-mail. Works
// on the draft it was made for (by id), whichever draft is current meanwhile.

#include "foundation/domain/cubit.h"
#include "features/product/domain/product_confirmation_of_purchase_state.h"
#include "features/product/domain/product_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class ProductDraftCubit;

class ProductConfirmationOfPurchaseCubit : public CUBIT_BASE(Cubit<ProductConfirmationOfPurchaseState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the e-mail code route")
public:
    ProductConfirmationOfPurchaseCubit(std::shared_ptr<ProductRepository> repository, ProductDraftCubit& drafts,
                                       QString draftId, QObject* parent = nullptr);

    const QString& draftId() const { return m_draftId; }
    // Sends the code as typed: loading, then the answer or the failure.
    QCoro::Task<> confirm(QString code);
    Q_INVOKABLE void startConfirm(const QString& code) { confirm(code); }

private:
    std::shared_ptr<ProductRepository> m_repository;
    ProductDraftCubit& m_drafts;
    QString m_draftId;
};

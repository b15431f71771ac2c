/*
 * Sends the e-mail code for one purchase draft to the repository and turns the result into states:
 * loading first, then the back office's answer or the failure. The draft is looked up by its
 * stored id, and the draft holder is only read here, never written.
 */
#include "features/product/domain/product_confirmation_of_purchase_cubit.h"

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/domain/holder_call.h"
#include "features/product/domain/product_draft_cubit.h"

ProductConfirmationOfPurchaseCubit::ProductConfirmationOfPurchaseCubit(std::shared_ptr<ProductRepository> repository,
                                                                       ProductDraftCubit& drafts, QString draftId,
                                                                       QObject* parent)
    : Cubit(ProductConfirmationOfPurchaseState{}, parent), m_repository(std::move(repository)), m_drafts(drafts),
      m_draftId(std::move(draftId)) {}

QCoro::Task<> ProductConfirmationOfPurchaseCubit::confirm(QString code) {
    if (isClosed()) co_return;
    emitState({UnionLoading{}});
    // The draft is looked up inside the started call, not when the loading state goes out, so it
    // reflects the list at the moment the request is built.
    auto start = [&] {
        const auto draft = m_drafts.draft(m_draftId);
        // The purchase was removed meanwhile: there is nothing left to confirm.
        if (!draft) throw InvalidResponseException();
        return m_repository->fetchConfirm(ProductRequestConfirmModel{*draft, code});
    };
    auto call = runCall(this, QStringLiteral("ProductRepository.fetchConfirm"), start);
    auto r = co_await call;
    // A dropped call emits nothing more, so the state stays as it is.
    if (r.dropped()) co_return;
    if (r.error) emitState({UnionFailure{*r.error}});
    else emitState({ProductConfirmationOfPurchaseData{*r.value}});
}


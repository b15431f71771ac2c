#include "features/product/domain/product_confirmation_of_purchase_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "features/product/domain/product_draft_cubit.h"

ProductConfirmationOfPurchaseCubit::ProductConfirmationOfPurchaseCubit(std::shared_ptr<ProductRepository> repository,
                                                                       ProductDraftCubit& drafts, QString draftId,
                                                                       QObject* parent)
    : Cubit(ProductConfirmationOfPurchaseState{}, parent), m_repository(std::move(repository)), m_drafts(drafts),
      m_draftId(std::move(draftId)) {}

QCoro::Task<> ProductConfirmationOfPurchaseCubit::confirm(QString code) {
    if (isClosed()) co_return;
    emitState({UnionLoading{}});
    auto alive = this->alive();
    std::exception_ptr error;
    ProductCalcEntity answer;
    try {
        const auto draft = m_drafts.draft(m_draftId);
        // The purchase was removed meanwhile: there is nothing left to confirm.
        if (!draft) throw InvalidResponseException();
        auto call = m_repository->fetchConfirm(ProductRequestConfirmModel{*draft, code});
        answer = co_await call;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("ProductRepository.fetchConfirm"), error);
    }
    if (!alive) co_return;
    if (error) emitState({UnionFailure{mapToErrorModel(error)}});
    else emitState({ProductConfirmationOfPurchaseData{answer}});
}


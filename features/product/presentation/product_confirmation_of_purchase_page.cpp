/*
 * Sends the typed code through the page's holder and reacts to each state it reports. An accepted
 * answer closes this page with the new calculation and opens the payment page on a link for the
 * draft's stored payment method. The constructor reads the e-mail once. `onState` and the
 * `loading` property both follow the holder's `stateChanged`. `m_done` latches on the first
 * accepted answer, so later states and further `confirm` calls do nothing.
 */
#include "features/product/presentation/product_confirmation_of_purchase_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_validators.h"

ProductConfirmationOfPurchasePage::ProductConfirmationOfPurchasePage(ProductConfirmationOfPurchaseCubit* cubit,
                                                                     ProductDraftCubit& drafts, StackRouter* router,
                                                                     RoutePage* page, QObject* parent)
    : QObject(parent), m_cubit(cubit), m_drafts(&drafts), m_router(router), m_page(page), m_draftId(cubit->draftId()) {
    // The e-mail is read once, when the page is made; without a draft or a policyholder it stays
    // "".
    if (const auto draft = drafts.draft(m_draftId); draft && draft->productInsuredState)
        m_email = draft->productInsuredState->email;
    // Both slots hang on the same signal, and `onState` is connected first, so it runs before QML
    // rereads `loading`.
    connect(cubit, &CubitBase::stateChanged, this, &ProductConfirmationOfPurchasePage::onState);
    connect(cubit, &CubitBase::stateChanged, this, &ProductConfirmationOfPurchasePage::loadingChanged);
}

bool ProductConfirmationOfPurchasePage::loading() const {
    // True only while the holder is in its loading case; false once the holder is gone.
    return m_cubit && unionCase<UnionLoading>(m_cubit->state());
}

QString ProductConfirmationOfPurchasePage::validateCode(const QString& code) const {
    // Only the empty-field check applies, so any non-empty code passes and "" is returned.
    const auto message = ProductValidators().empty()->validate(code);
    return message ? message->text : QString();
}

bool ProductConfirmationOfPurchasePage::confirm(const QString& code) {
    // One request at a time and none after an accepted code: a refused call sends nothing and
    // returns false.
    if (!m_cubit || m_done || loading() || !validateCode(code).isEmpty()) return false;
    m_cubit->startConfirm(code);
    return true;
}

void ProductConfirmationOfPurchasePage::onState() {
    if (!m_cubit || m_done) return;
    const auto& state = m_cubit->state();
    if (const auto* data = unionCase<ProductConfirmationOfPurchaseData>(state)) {
        // A true `emailValidate` means the code was refused. The banner shows and the page stays
        // open with `m_done` still false, so another code may be sent. An absent flag counts as
        // accepted.
        if (data->calc.emailValidate.value_or(false)) {
            OverlayService::instance().showError(translate(QStringLiteral("not_valid_email_code")));
            return;
        }
        finish(data->calc);
    } else if (const auto* failure = unionCase<UnionFailure>(state)) {
        // A failed request only shows its message; the page stays open for another try.
        OverlayService::instance().showError(failure->error.message);
    }
}

void ProductConfirmationOfPurchasePage::finish(const ProductCalcEntity& calc) {
    // Latched before the page is closed below, so no state reported during or after closing runs
    // `finish` again.
    m_done = true;
    // Used when the draft or its price state is missing.
    ProductPaymentType type = ProductPaymentType::cTypePaySBPElplat;
    if (m_drafts) {
        if (const auto draft = m_drafts->draft(m_draftId); draft && draft->productPreliminaryPriceState)
            type = draft->productPreliminaryPriceState->paymentType;
    }
    const QString link = paymentLinkFor(type, calc.paymentUrl, calc.qrText);
    // The router, holder and id are copied into locals, so nothing after the page is closed reads
    // a member.
    QPointer<StackRouter> router = m_router;
    if (router && m_page) {
        // On top, the page is popped with the calculation as its result. Anywhere else in the
        // stack, it is only removed, and no result is delivered.
        if (router->topPage() == m_page) router->pop(QVariant::fromValue(calc));
        else router->removeWhere([page = m_page](const RoutePage& p) { return &p == page.data(); });
    }
    // The code was taken but nothing can be paid: the customer is told, the price page confirms again.
    if (link.isEmpty()) {
        // By now the page is already closed, so the customer lands back on the price page with
        // this banner.
        OverlayService::instance().showError(translate(QStringLiteral("exc_get_link_payment")));
        return;
    }
    if (!router) return;
    QPointer<ProductDraftCubit> drafts = m_drafts;
    const QString id = m_draftId;
    // The draft is removed only when the payment page reports completion and the draft holder
    // still exists.
    detach(showWebViewPayment(*router, link, [drafts, id] {
        if (drafts) drafts->removeDraft(id);
    }));
}

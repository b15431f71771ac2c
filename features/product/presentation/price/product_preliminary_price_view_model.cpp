/*
 * Drives the travel price page by rereading the page's draft and the price holder's state on every
 * change and turning them, through the ProductPrice rules, into the view values and the timeline
 * rows. Draft and locale changes rebuild the rows. Price changes also compare the new state with
 * the last one seen and, once a request has finished, carry out its reaction: scroll to the end,
 * open the application-process page, ask for the e-mail code, open payment or show an error.
 * m_lastPrice keeps the last state so the view still works after the price holder is gone.
 */
#include "features/product/presentation/price/product_preliminary_price_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/product/product_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "libs/base/json_codec.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "features/product/presentation/widgets/product_modals.h"
#include "features/product/presentation/widgets/product_out_modal.h"

using namespace ProductPrice;

ProductPreliminaryPriceViewModel::ProductPreliminaryPriceViewModel(ProductDraftCubit& drafts,
                                                                   ProductPreliminaryPriceCubit& price,
                                                                   StackRouter& router, QString draftId,
                                                                   DocumentLinks documents, QObject* parent)
    : QObject(parent), m_drafts(&drafts), m_price(&price), m_router(&router), m_draftId(std::move(draftId)),
      m_lastPrice(price.state()), m_documents(std::move(documents)) {
    connect(&drafts, &CubitBase::stateChanged, this, &ProductPreliminaryPriceViewModel::refresh);
    connect(&price, &CubitBase::stateChanged, this, &ProductPreliminaryPriceViewModel::onPriceState);
    // Card titles and no-data texts are translated, so a language switch must rebuild the rows
    // too.
    connect(&Localization::instance(), &Localization::localeChanged, this, &ProductPreliminaryPriceViewModel::refresh);
    // Builds the rows once so the page has them before any signal arrives.
    refresh();
}

// A missing drafts holder or a removed draft gives a default entity with an empty id, which
// proceed treats as nothing to do.
ProductDraftEntity ProductPreliminaryPriceViewModel::draft() const {
    if (!m_drafts) return {};
    return m_drafts->draft(m_draftId).value_or(ProductDraftEntity{});
}

ProductPrice::Conditions ProductPreliminaryPriceViewModel::conditions() const {
    // Falls back to the last seen price state when the price holder has been destroyed.
    return ProductPrice::conditions(draft(), m_price ? m_price->state() : m_lastPrice);
}

ProductPrice::Shown ProductPreliminaryPriceViewModel::shown() const {
    return ProductPrice::shown(conditions(), m_price ? m_price->state() : m_lastPrice, AppPlatformProfile::current());
}

QList<ProductPrice::Item> ProductPreliminaryPriceViewModel::timeline() const {
    return ProductPrice::timeline(draft(), conditions().complete);
}

ProductPriceView ProductPreliminaryPriceViewModel::view() const {
    // The state is read once so the labels, button text and payment name all come from the same
    // state.
    const ProductPreliminaryPriceState state = m_price ? m_price->state() : m_lastPrice;
    const Shown s = shown();
    ProductPriceView v{s.fullPageProgress, s.checkTheData, s.progress, s.gap, s.selectPayment, s.total,
                       s.preliminaryPrice, s.calculateCost, s.payment, s.applicationProcess};
    v.totalLabel = totalLabel(state.calc);
    v.totalValue = totalValue(state.calc);
    v.paymentButtonText = paymentButtonText(state.paymentType);
    v.paymentType = enumName(state.paymentType);
    return v;
}

void ProductPreliminaryPriceViewModel::refresh() {
    const QList<Item> all = timeline();
    QList<ProductTimelineRow> rows;
    // Rows are capped at maxTimelineItems; hasLine compares with the full list, so when more items
    // exist than are shown, the last shown row still draws its line.
    const int shownRows = std::min<int>(int(all.size()), maxTimelineItems);
    for (int i = 0; i < shownRows; ++i) {
        ProductTimelineRow row{i + 1, all[i].valid(), i + 1 < int(all.size()), {}};
        for (const Card& c : all[i].cards)
            row.cards << ProductTimelineCardRow{c.title, c.shownValue(), c.suffix, c.enabled, c.isValid(), c.bottomPadding};
        rows << row;
    }
    m_items.setItems(std::move(rows));
    emit changed();
}

void ProductPreliminaryPriceViewModel::onPriceState() {
    if (!m_price) return;
    // previous is the state seen at the last signal, or at construction, which is why the
    // constructor seeds m_lastPrice.
    const ProductPreliminaryPriceState previous = std::exchange(m_lastPrice, m_price->state());
    refresh();
    // A reaction clears m_confirming, so only the first finished answer after a confirm counts as
    // the confirmation.
    const auto reaction = listen(previous, m_lastPrice, m_confirming);
    if (!reaction) return;
    m_confirming = false;
    react(*reaction);
}

void ProductPreliminaryPriceViewModel::react(const Reaction& reaction) {
    emit scrollToEndRequested();
    // The return skips the code, payment and error steps: a finished application only opens its
    // page, drops the draft and closes the holder.
    if (reaction.applicationDone) {
        push(ProductApplicationProcessRoute());
        if (m_drafts) m_drafts->removeDraft(m_draftId);
        if (m_price) m_price->close();
        return;
    }
    if (reaction.askCode) detach(askCode());
    if (!reaction.payLink.isEmpty()) openPayment(reaction.payLink);
    if (reaction.error) OverlayService::instance().showError(*reaction.error);
}

QCoro::Task<> ProductPreliminaryPriceViewModel::askCode() {
    if (!m_router) co_return;
    QPointer<ProductPreliminaryPriceViewModel> self(this);
    auto page = m_router->push(ProductConfirmationOfPurchaseRoute({.id = m_draftId}));
    const QVariant result = co_await page;
    // self guards against this object being destroyed while the code page was open; any result
    // that is not a ProductCalcEntity, such as backing out, changes nothing.
    if (!self || !m_price || m_price->isClosed() || result.metaType() != QMetaType::fromType<ProductCalcEntity>())
        co_return;
    m_price->updateCalc(result.value<ProductCalcEntity>());
}

void ProductPreliminaryPriceViewModel::openPayment(const QString& link) {
    if (!m_router) return;
    // Paid here or after the e-mail code: either way the purchase is done and its draft goes.
    QPointer<ProductDraftCubit> drafts = m_drafts;
    const QString id = m_draftId;
    detach(showWebViewPayment(*m_router, link, [drafts, id] {
        if (drafts) drafts->removeDraft(id);
    }));
}

// The cards and "further" are taps: a second tap while the page opens opens nothing more.
void ProductPreliminaryPriceViewModel::push(const PageRouteInfo& route) {
    if (m_router) m_router->pushTapped(route);
}

void ProductPreliminaryPriceViewModel::tapCard(int item, int card) {
    const QList<Item> all = timeline();
    // Indices are checked against the rows actually shown, rebuilt from the current draft, so a
    // stale tap past the cap does nothing.
    if (item < 0 || item >= std::min<int>(int(all.size()), maxTimelineItems)) return;
    if (card < 0 || card >= all[item].cards.size()) return;
    const Card& c = all[item].cards[card];
    // Disabled cards (the countries card on a trip within Russia) and cards without a step ignore
    // taps.
    if (!c.enabled || !c.target) return;
    push(*c.target);
}

void ProductPreliminaryPriceViewModel::proceed() {
    if (!m_price || m_price->isClosed()) return;
    const ProductDraftEntity current = draft();
    // An empty id means the draft is gone, so none of the actions below may run.
    if (current.id.isEmpty()) return;
    const ProductPreliminaryPriceState state = m_price->state();
    switch (ProductPrice::proceed(current, state)) {
    case Proceed::pay: openPayment(paymentLink(state)); return;
    case Proceed::policyholder: push(ProductInsuredRoute({.isDraft = false})); return;
    case Proceed::confirm:
        // Set before startConfirm so that a state change it emits, even at once, is judged as this
        // page's confirmation.
        m_confirming = true;
        m_price->startConfirm();
        return;
    case Proceed::calc: calculate(); return;
    }
}

void ProductPreliminaryPriceViewModel::calculate() {
    if (!m_price || m_price->isClosed()) return;
    // A plain calculation is not a confirmation, so a result without a link must not raise the
    // payment-link error.
    m_confirming = false;
    m_price->startCalc();
}

void ProductPreliminaryPriceViewModel::submitApplication() {
    if (!m_price || m_price->isClosed()) return;
    m_confirming = false;
    m_price->startApplicationProcess();
}

void ProductPreliminaryPriceViewModel::removeDraft() {
    QPointer<ProductDraftCubit> drafts = m_drafts;
    QPointer<StackRouter> router = m_router;
    const QString id = m_draftId;
    showProductRemoveModal(
        [drafts, router, id] {
            // The flow is left first, then the draft is removed; both captures are guarded
            // pointers, so a destroyed router or drafts holder is skipped.
            leaveProductFlow(router);
            if (drafts) drafts->removeDraft(id);
        },
        translate(QStringLiteral("remove_draft")));
}

void ProductPreliminaryPriceViewModel::openPaymentPicker() {
    if (!m_price) return;
    const QStringList items{paymentTextValue(ProductPaymentType::cTypePaySBPElplat),
                            paymentTextValue(ProductPaymentType::cTypePaySberbank)};
    // The picker can outlive this object, so the choice goes through a guarded pointer.
    QPointer<ProductPreliminaryPriceViewModel> self(this);
    showProductAppealTypePicker(paymentTextValue(m_price->state().paymentType), items,
                                [self](const QString& text) { if (self) self->choosePayment(text); },
                                translate(QStringLiteral("payment_method")));
}

void ProductPreliminaryPriceViewModel::choosePayment(const QString& text) {
    if (!m_price || m_price->isClosed()) return;
    // Any text other than the SBP one, including an unknown one, picks the card method.
    ProductPaymentType type = ProductPaymentType::cTypePaySberbank;
    if (text == paymentTextValue(ProductPaymentType::cTypePaySBPElplat)) type = ProductPaymentType::cTypePaySBPElplat;
    // The holder stores its new state in the draft without a new price run.
    m_price->setPaymentType(type);
}

void ProductPreliminaryPriceViewModel::openAgreement() {
    m_documents.open(QStringLiteral("agreement_personal_data"));
}

#include "moc_product_preliminary_price_view_model.cpp"

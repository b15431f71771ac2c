/*
 * Keeps the price state of one draft in step with the drafts holder and runs the repository's four
 * requests for it. Each request bumps the request counter, publishes a waiting state and awaits
 * its call through answerOf. On an answer it copies some fields into a copy of the current state,
 * which finish publishes and writes into the draft with isPassListener false. A change of the
 * drafts reaches onDraftsChanged, which skips other drafts, may take over the draft's stored price
 * state, and pre-calculates again when isPassListener is set. Failures are published with the
 * prices named by a Drop value cleared, and are not written back.
 */
#include "features/product/domain/product_preliminary_price_cubit.h"

#include "foundation/domain/holder_call.h"
#include "features/product/domain/product_draft_cubit.h"

// The draft id is settled once here, so the holder keeps following that draft when another becomes
// current.
ProductPreliminaryPriceCubit::ProductPreliminaryPriceCubit(std::optional<ProductPreliminaryPriceState> initial,
                                                           ProductDraftCubit& drafts,
                                                           std::shared_ptr<ProductRepository> repository,
                                                           QString draftId, QObject* parent)
    : Cubit(initial.value_or(ProductPreliminaryPriceState{}), parent), m_drafts(drafts),
      m_repository(std::move(repository)),
      m_draftId(draftId.isEmpty() ? drafts.currentDraft().id : std::move(draftId)) {
    // Taken before connecting, so the first change of the drafts is compared against the draft as
    // it stood at construction.
    m_lastSeenDraft = ownDraft();
    // Future states of the drafts only: their present state does not count.
    m_draftSubscribe = connect(&drafts, &CubitBase::stateChanged, this, [this] { onDraftsChanged(); });
}

// Disconnected both on close and on destruction. Qt treats disconnecting an already broken
// connection as a no-op.
ProductPreliminaryPriceCubit::~ProductPreliminaryPriceCubit() { QObject::disconnect(m_draftSubscribe); }

void ProductPreliminaryPriceCubit::onClose() { QObject::disconnect(m_draftSubscribe); }

std::optional<ProductDraftEntity> ProductPreliminaryPriceCubit::ownDraft() const { return m_drafts.draft(m_draftId); }

void ProductPreliminaryPriceCubit::onDraftsChanged() {
    if (isClosed()) return;
    const auto draft = ownDraft();
    if (draft == m_lastSeenDraft) return; // another draft changed
    m_lastSeenDraft = draft;
    // A removed draft is remembered as none, so its reappearance counts as a change.
    if (!draft) return;

    // A change that emptied the final price (a step edited from the price screen): the draft's
    // price state takes over. First, so a pre-calculation started below keeps its progress.
    const bool hasPrice = draft->productPreliminaryPriceState.has_value();
    // The first change that reaches here passes whatever it holds. Later ones pass only if the
    // last passing change had a price state and this one has a price state with an empty final
    // price. Example: the first change carries final price "120" and is taken over. A later one
    // still at "120" is skipped. One with "" passes again.
    const bool passes = !m_lastPassedHadPrice
        || (*m_lastPassedHadPrice && hasPrice && draft->productPreliminaryPriceState->calc.finalPrice.isEmpty());
    if (passes) {
        m_lastPassedHadPrice = hasPrice;
        if (hasPrice) emitState(*draft->productPreliminaryPriceState);
    }
    // A step saved without holding the listener back: work the price out again.
    if (draft->isPassListener) preCalc(true);
}

// Every one of the six trip steps is required before the price is even looked at, so a half-filled
// draft never reaches the network. Example: all steps set, policyholder set and preliminary price
// "900" gives false.
bool ProductPreliminaryPriceCubit::preCalcGuard(bool loading) const {
    const auto draft = ownDraft();
    if (!draft) return false;
    const bool steps = draft->productCountrySelectionState && draft->productTravelDatesState
        && draft->productPurposeOfTheTripState && draft->productSumInsuredState && draft->productInsuranceProgramState
        && draft->productNumberAndAgeOfLampoonState;
    if (!steps) return false;
    const bool noPreliminary = !draft->productPreliminaryPriceState
        || draft->productPreliminaryPriceState->calc.preliminaryPrice.isEmpty();
    const bool beforeCheckout = !draft->productInsuredState && !draft->productTravelersState;
    if (!beforeCheckout && !noPreliminary) return false;
    // With loading false an existing final price blocks the request. The drafts listener passes
    // true and recalculates anyway.
    return loading || state().calc.finalPrice.isEmpty();
}

ProductPreliminaryPriceState ProductPreliminaryPriceCubit::waiting() const {
    ProductPreliminaryPriceState next = state();
    // The calculation is kept, so the old prices stay visible while the request runs.
    next.asyncSnapshot = ProductPreliminaryPriceState::Snapshot::waiting();
    return next;
}

ProductPreliminaryPriceState ProductPreliminaryPriceCubit::failed(ErrorModel model, Drop drop) const {
    model.stacktrace = json::string();
    ProductPreliminaryPriceState next = state();
    // Example: bothPrices clears both the preliminary and the final price, finalPrice clears only
    // the final one, and none keeps both.
    if (drop == Drop::bothPrices) next.calc.preliminaryPrice.clear();
    if (drop != Drop::none) next.calc.finalPrice.clear();
    next.asyncSnapshot = ProductPreliminaryPriceState::Snapshot::withError(ConnectionState::none, std::move(model));
    return next;
}

// Checked again because an answer can arrive after close. isPassListener false lets
// onDraftsChanged see this write without starting another pre-calculation.
void ProductPreliminaryPriceCubit::emitAndWriteBack(ProductPreliminaryPriceState next) {
    if (isClosed()) return;
    emitState(std::move(next));
    ProductDraftUpdate update;
    update.productPreliminaryPriceState = state();
    update.isPassListener = false;
    m_drafts.updateDraft(m_draftId, update);
}

void ProductPreliminaryPriceCubit::finish(ProductPreliminaryPriceState next) {
    next.asyncSnapshot = ProductPreliminaryPriceState::Snapshot::nothing();
    emitAndWriteBack(std::move(next));
}

// Only preCalc passes latestOnly, so the answers of calc, confirm and applicationProcess are kept
// even when another request began meanwhile.
template <class T>
QCoro::Task<std::optional<T>> ProductPreliminaryPriceCubit::answerOf(QCoro::Task<T> call, QString name, Drop drop,
                                                                     bool latestOnly) {
    // Closed, or a later request began: its answer is the one that counts.
    auto running = runCall(this, std::move(name), std::move(call), latestOnly ? &m_requests : nullptr);
    auto r = co_await running;
    // A dropped answer publishes nothing, so whatever state a later request set stays.
    if (r.dropped()) co_return std::nullopt;
    if (r.error) {
        // The caller gets nullopt and stops before finish, so the failed state is never written
        // into the draft.
        emitState(failed(std::move(*r.error), drop));
        co_return std::nullopt;
    }
    co_return std::move(r.value);
}

QCoro::Task<> ProductPreliminaryPriceCubit::preCalc(bool loading) {
    if (isClosed() || !preCalcGuard(loading)) co_return;
    // Bumped before the call. Any running pre-calculation, which passes the counter to runCall,
    // then sees a later request and drops its answer.
    ++m_requests;
    emitState(waiting());
    auto call = m_repository->fetchPreCalc(ProductRequestPreCalcModel{*ownDraft()});
    auto pending = answerOf(std::move(call), QStringLiteral("ProductRepository.fetchPreCalc"), Drop::bothPrices, true);
    const auto answer = co_await pending;
    if (!answer) co_return;
    ProductPreliminaryPriceState next = state();
    // The answer replaces the whole calculation, the payment links and final price included.
    next.calc = *answer;
    finish(std::move(next));
}

QCoro::Task<> ProductPreliminaryPriceCubit::calc() {
    const auto draft = ownDraft();
    if (isClosed() || !draft) co_return;
    ++m_requests;
    emitState(waiting());
    auto call = m_repository->fetchCalc(ProductRequestCalcModel{*draft});
    auto pending = answerOf(std::move(call), QStringLiteral("ProductRepository.fetchCalc"), Drop::finalPrice);
    const auto answer = co_await pending;
    if (!answer) co_return;
    ProductPreliminaryPriceState next = state();
    // Only the contract and the final price change; the preliminary price and the links are kept.
    next.calc.contractId = answer->contractId;
    next.calc.finalPrice = answer->finalPrice;
    finish(std::move(next));
}

QCoro::Task<> ProductPreliminaryPriceCubit::confirm() {
    const auto draft = ownDraft();
    if (isClosed() || !draft) co_return;
    ++m_requests;
    emitState(waiting());
    auto call = m_repository->fetchConfirm(ProductRequestConfirmModel{*draft, std::nullopt});
    auto pending = answerOf(std::move(call), QStringLiteral("ProductRepository.fetchConfirm"), Drop::none);
    const auto answer = co_await pending;
    if (!answer) co_return;
    ProductPreliminaryPriceState next = state();
    next.calc.paymentUrl = answer->paymentUrl;
    next.calc.qrText = answer->qrText;
    next.calc.emailValidate = answer->emailValidate;
    finish(std::move(next));
}

// Takes the draft by value: startApplicationProcess hands over the draft as it stood at the press.
QCoro::Task<> ProductPreliminaryPriceCubit::applicationProcess(ProductDraftEntity draft) {
    if (isClosed()) co_return;
    ++m_requests;
    emitState(waiting());
    auto call = m_repository->applicationProcess(ProductRequestCalcModel{std::move(draft)});
    auto pending = answerOf(std::move(call), QStringLiteral("ProductRepository.applicationProcess"), Drop::none);
    const auto sent = co_await pending;
    if (!sent) co_return;
    ProductPreliminaryPriceState next = state();
    next.applicationProcessSuccess = *sent;
    finish(std::move(next));
}

void ProductPreliminaryPriceCubit::setPaymentType(ProductPaymentType type) {
    ProductPreliminaryPriceState next = state();
    if (next.paymentType != type) {
        // The stored links answered a confirmation for the other method: paying by the new one
        // asks the back office again rather than opening the old method's page.
        next.calc.paymentUrl.clear();
        next.calc.qrText.clear();
        next.calc.emailValidate = false;
    }
    // Written back even when the method did not change, so the draft holds the chosen method.
    next.paymentType = type;
    emitAndWriteBack(std::move(next));
}

void ProductPreliminaryPriceCubit::setPaymentTypeByName(const QString& name) {
    // A name that is no enumerator is ignored.
    if (auto type = enumFromName<ProductPaymentType>(name)) setPaymentType(*type);
}

void ProductPreliminaryPriceCubit::updateCalc(const ProductCalcEntity& calc) {
    ProductPreliminaryPriceState next = state();
    // Only the links and the e-mail flag are taken; both prices stay as they are.
    next.calc.paymentUrl = calc.paymentUrl;
    next.calc.qrText = calc.qrText;
    next.calc.emailValidate = calc.emailValidate;
    emitAndWriteBack(std::move(next));
}

// A press while a request of the page runs is a second press of the same button: it sends nothing.
void ProductPreliminaryPriceCubit::startPreCalc() {
    if (!state().isWaiting()) preCalc(false);
}
void ProductPreliminaryPriceCubit::startCalc() {
    if (!state().isWaiting()) calc();
}
void ProductPreliminaryPriceCubit::startConfirm() {
    if (!state().isWaiting()) confirm();
}
void ProductPreliminaryPriceCubit::startApplicationProcess() {
    if (state().isWaiting()) return;
    // With the draft removed, nothing is sent.
    if (const auto draft = ownDraft()) applicationProcess(*draft);
}


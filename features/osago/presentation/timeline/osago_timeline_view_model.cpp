/*
 * Drives one OSAGO timeline page for the draft at a given list index. It keeps that draft's id,
 * rebuilds the timeline steps from the OSAGOTimeline rules when the draft cubit or the locale
 * changes, and carries out the page's taps. `open` must run first; until then the id is empty and
 * every query sees an empty draft. Each action first makes this draft the cubit's current one by
 * id, then continues, calculates, pays or confirms. Paying opens the payment page, whose success
 * shows the success dialog. Errors of this draft's run are reported once, and only while this page
 * is on top.
 */
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_payment_method.h"
#include "features/osago/presentation/confirmation/osago_payment_successful_dialog.h"
#include "features/osago/presentation/timeline/osago_payment_page.h"
#include "features/osago/presentation/widgets/osago_kit.h"

using namespace OSAGOTimeline;

namespace {
QString t(const char* key) { return translate(QString::fromLatin1(key)); }
constexpr int kSnackLines = 5;
} // namespace

OSAGOTimelineViewModel::OSAGOTimelineViewModel(OSAGODraftCubit& drafts, StackRouter& router, int index, DocumentLinks documents,
                                               Clock& clock,
                                               QObject* parent)
    : QObject(parent), m_drafts(&drafts), m_router(&router), m_index(index), m_clock(clock), m_documents(std::move(documents)) {
    // Every cubit state change goes through `onState`, which refreshes the steps and may report an
    // error.
    connect(&drafts, &CubitBase::stateChanged, this, &OSAGOTimelineViewModel::onState);
    connect(&Localization::instance(), &Localization::localeChanged, this, [this] {
        refresh();
        emit changed();
    });
    // At construction the id is still empty, so every step starts as "no data" until `open` runs.
    refresh();
}

void OSAGOTimelineViewModel::refresh() {
    QList<OSAGOTimelineStep> steps;
    for (const Item& item : items()) {
        OSAGOTimelineStep step{item.index, item.filled, item.hasLine, {}};
        for (const Nameplate& p : item.nameplates)
            step.nameplates << OSAGOTimelinePlate{p.title, p.text, p.titleOnly, p.target.has_value()};
        steps << step;
    }
    m_items.setItems(std::move(steps));
}

void OSAGOTimelineViewModel::setPage(RoutePage* page) {
    m_page = page;
    // Once a page has been set, a null `m_page` makes `onTop` false instead of true.
    m_hasPage = page != nullptr;
}

void OSAGOTimelineViewModel::open() {
    if (!m_drafts) return;
    // An index outside the list clears the id, so later actions and queries find no draft instead
    // of editing another one.
    if (m_index < 0 || m_index >= m_drafts->state().draftCount()) {
        // Acting on whatever draft happens to be current would edit the wrong one.
        m_draftId.clear();
        m_opening = OSAGODraftEntity{};
        emit changed();
        return;
    }
    m_errorShown = false; // each page starts clear
    // The id is read before `setCurrentIndex`, so the draft is later found by id even if the list
    // changes.
    m_draftId = m_drafts->state().osagoDraftList->at(m_index).id;
    m_drafts->setCurrentIndex(m_index);
    const OSAGODraftEntity draft = currentDraft();
    // If the start is too near, the policy parameters are replaced by an empty entity by id, and
    // the customer is told.
    if (startTooNear(draft, m_clock.today())) {
        m_drafts->clearPartDraftListItem();
        OSAGODraftPatch empty;
        empty.osagoPolicyParametersEntity = OSAGOPolicyParametersEntity{};
        m_drafts->updateDraftListItemById(m_draftId, empty);
        OverlayService::instance().showError(t("error"), t("clear_text_step_6"), kSnackLines);
    }
    // The opening snapshot is taken after that clearing, so it no longer has the dropped parts.
    m_opening = currentDraft();
    refresh();
    emit changed();
}

OSAGODraftEntity OSAGOTimelineViewModel::currentDraft() const {
    if (!m_drafts || m_draftId.isEmpty()) return OSAGODraftEntity{};
    const auto index = m_drafts->state().indexOfDraft(m_draftId);
    // Looked up by id on every call, so a reordered list still finds the draft, and a removed
    // draft gives an empty one.
    return index ? m_drafts->state().osagoDraftList->at(*index) : OSAGODraftEntity{};
}

bool OSAGOTimelineViewModel::makeCurrent() {
    if (!m_drafts || m_draftId.isEmpty()) return false;
    const auto index = m_drafts->state().indexOfDraft(m_draftId);
    if (!index) return false;
    // The current index is set only when it differs or none is stored.
    if (m_drafts->validCurrentIndex() != index || !m_drafts->state().currentOSAGODraftIndex) m_drafts->setCurrentIndex(*index);
    return true;
}

QList<Item> OSAGOTimelineViewModel::items() const { return OSAGOTimeline::items(currentDraft(), m_opening); }

BottomButton OSAGOTimelineViewModel::button() const { return bottomButton(currentDraft()); }

bool OSAGOTimelineViewModel::waiting() const { return m_drafts && m_drafts->state().isWaiting(); }

// Steps lock as soon as any link or QR text is stored, even an empty one.
bool OSAGOTimelineViewModel::stepsLocked() const { return hasPaymentLink(currentDraft()); }

bool OSAGOTimelineViewModel::showPaymentMethod() const { return hasPremium(currentDraft()); }

int OSAGOTimelineViewModel::selectedPaymentOption() const {
    return OSAGOPaymentMethods::selectedIndex(currentDraft().paymentMethod);
}

OSAGOPaymentOption OSAGOTimelineViewModel::selectedPayment() const {
    const auto options = OSAGOPaymentMethods::options();
    const int i = selectedPaymentOption();
    // An index out of range gives a default, empty option.
    if (i < 0 || i >= options.size()) return {};
    return {options[i].iconValue.value_or(QString()), options[i].value.value_or(QString())};
}

void OSAGOTimelineViewModel::openPaymentMethodPicker(QQuickItem* context) {
    const auto options = OSAGOPaymentMethods::options();
    const int i = selectedPaymentOption();
    std::optional<AppealTypePickerEntity> initial;
    if (i >= 0 && i < options.size()) initial = options[i];
    // If the view model is gone before a choice arrives, the picker's callback does nothing.
    QPointer<OSAGOTimelineViewModel> self(this);
    OSAGOKit::instance().showPicker(
        options, [self](const QString& value) { if (self) self->choosePaymentMethod(value); },
        t("osago_method_payment"), initial, context);
}

OSAGOTimelineButtonText OSAGOTimelineViewModel::buttonText() const {
    const BottomButton b = button();
    return {b.label, b.title, b.sum, b.bottomText, b.privacyLine};
}

// The back arrow is hidden only while a non-empty link or QR text is stored.
bool OSAGOTimelineViewModel::implyLeading() const { return !hasUsablePaymentLink(currentDraft()); }

bool OSAGOTimelineViewModel::scrollToEnd() const {
    const bool openingComplete = m_opening.osagoPolicyParametersEntity
        && m_opening.osagoPolicyParametersEntity->endOfTheInsurancePeriod && hasPurpose(m_opening);
    const OSAGODraftEntity current = currentDraft();
    // Scrolls to the end if the opening draft had both a period end and a purpose, or if the
    // current draft has a premium sum.
    return openingComplete || (current.osagoAgrCalcEntity && current.osagoAgrCalcEntity->premiumSum);
}

bool OSAGOTimelineViewModel::onTop() const {
    if (!m_hasPage) return true;
    if (!m_page) return false;
    auto* stack = qobject_cast<StackRouter*>(m_page->router());
    // Counts as on top when the page's router is not a StackRouter, or when this page is its top
    // page.
    return !stack || stack->topPage() == m_page;
}

void OSAGOTimelineViewModel::onState() {
    refresh();
    emit changed();
    if (!m_drafts || m_draftId.isEmpty()) return;
    // Errors belong to the run of one draft: only a timeline of that draft, and only the one on
    // top, reports them. A new run of this draft may report its own error once.
    const bool ownRun = m_drafts->snapshotDraftId() == m_draftId;
    // For example, a failure is shown and the flag is set; the same draft's next waiting state
    // clears the flag, so the next failure is shown too.
    if (ownRun && m_drafts->state().isWaiting()) m_errorShown = false;
    if (!ownRun || m_errorShown || !onTop()) return;
    const auto& snapshot = m_drafts->state().asyncSnapshot;
    if (!snapshot || !snapshot->hasError()) return;
    m_errorShown = true;
    const QString message = snapshot->error->message;
    // Known back-office messages appear as a snack bar; any other message opens the OSAGO error
    // page.
    if (isSnackBarError(message)) OverlayService::instance().showError(t("error"), message, kSnackLines);
    else push(OSAGOErrorRoute());
}

void OSAGOTimelineViewModel::push(const PageRouteInfo& route) {
    if (!m_router) return;
    auto navigation = m_router->push(route);
    Q_UNUSED(navigation);
}

void OSAGOTimelineViewModel::pushTapped(const PageRouteInfo& route) {
    if (m_router) m_router->pushTapped(route);
}

void OSAGOTimelineViewModel::pressButton() {
    // If the draft is gone, nothing is pressed.
    if (!makeCurrent()) return;
    const OSAGODraftEntity draft = currentDraft();
    switch (bottomButton(draft).action) {
    case ButtonAction::continueCheckout:
        // The items are rebuilt from the same draft snapshot that chose the action.
        pushTapped(continueTarget(draft, OSAGOTimeline::items(draft, m_opening)));
        break;
    case ButtonAction::calculate:
        OverlayService::instance().showWarning(t("agr_calc_waiting_text"), {}, kSnackLines);
        m_drafts->startSendData();
        break;
    case ButtonAction::pay:
        pay(draft);
        break;
    }
}

void OSAGOTimelineViewModel::pay(const OSAGODraftEntity& draft) {
    switch (payStep(draft)) {
    case PayStep::attachPhotos:
        pushTapped(OSAGOAttachPhotoRoute({.osagoDraftEntity = std::make_shared<const OSAGODraftEntity>(draft), .isDraft = false}));
        return;
    case PayStep::openQrText:
        // The dereference relies on `payStep`, which chose this step only when QR text is present.
        openPaymentPage(*draft.osagoPaymentEntity->qrText);
        return;
    case PayStep::openPaymentUrl:
        openPaymentPage(*draft.osagoPaymentEntity->paymentUrl);
        return;
    case PayStep::confirm:
        OverlayService::instance().showWarning(t("agr_confirm_waiting_text"), {}, kSnackLines);
        runConfirmationHandler();
        return;
    }
}

void OSAGOTimelineViewModel::runConfirmationHandler() {
    auto handler = confirmationHandler();
    // The task is not awaited, so the caller returns without waiting for the confirmation result.
    Q_UNUSED(handler);
}

QCoro::Task<> OSAGOTimelineViewModel::confirmationHandler() {
    // The pointer is taken before the await, because the view model may be destroyed while it
    // waits.
    QPointer<OSAGOTimelineViewModel> self(this);
    if (!makeCurrent()) co_return;
    auto confirm = m_drafts->fetchAgrConfirm();
    const bool confirmed = co_await confirm;
    // A failed or left run opens nothing, whatever an earlier run stored in the draft.
    if (!self || !m_drafts || !confirmed) co_return;
    const OSAGODraftEntity draft = currentDraft();
    switch (confirmOutcome(draft)) {
    case ConfirmOutcome::emailCode: {
        // The email-code screen gets a callback that reruns this whole handler, and does nothing
        // if the view model is gone.
        std::function<void()> again = [self] {
            if (self) self->runConfirmationHandler();
        };
        push(OSAGOConfirmationOfPurchaseRoute({.osagoDraftCubit = m_drafts.data(), .onTap = std::move(again)}));
        break;
    }
    case ConfirmOutcome::openQrText:
        // The dereference relies on `confirmOutcome`, which chose this case only when QR text is
        // present.
        openPaymentPage(*draft.osagoPaymentEntity->qrText);
        break;
    case ConfirmOutcome::openPaymentUrl:
        openPaymentPage(*draft.osagoPaymentEntity->paymentUrl);
        break;
    case ConfirmOutcome::nothing:
        // A confirmation that went through gave only the other method's link: nothing to pay on
        // here, and the customer is told (a failed one was shown by the listener and ended above).
        OverlayService::instance().showError(t("exc_get_link_payment"));
        break;
    }
}

void OSAGOTimelineViewModel::openPaymentPage(const QString& link) {
    if (!m_router || !m_drafts) return;
    const QString draftId = currentDraft().id;
    if (draftId.isEmpty()) return;
    // The draft id goes to the payment page, which removes the draft by id on success, even if the
    // list has changed meanwhile.
    OSAGOPaymentPage::open(*m_router, *m_drafts, link, draftId, [] { showOSAGOPaymentSuccessfulDialog(); });
}

void OSAGOTimelineViewModel::tapNameplate(int item, int plate) {
    // Taps are ignored while steps are locked or the draft is gone.
    if (stepsLocked() || !makeCurrent()) return;
    const QList<Item> all = items();
    for (const Item& i : all) {
        // Items are matched by their `index` field, not their position. A plate out of range or
        // without a target is ignored.
        if (i.index != item) continue;
        if (plate < 0 || plate >= i.nameplates.size() || !i.nameplates[plate].target) return;
        pushTapped(*i.nameplates[plate].target);
        return;
    }
}

void OSAGOTimelineViewModel::back() {
    // `back` also pops the router, while `leaving` only resets the cubit's loading.
    if (m_drafts) m_drafts->resetLoading();
    if (m_router) m_router->pop();
}

void OSAGOTimelineViewModel::leaving() {
    if (m_drafts) m_drafts->resetLoading();
}

void OSAGOTimelineViewModel::choosePaymentMethod(const QString& chosenValue) {
    if (!m_drafts) return;
    OSAGODraftPatch patch;
    patch.paymentMethod = OSAGOPaymentMethods::methodForChoice(chosenValue);
    // Without a draft id the chosen method is dropped and no draft is patched.
    if (!m_draftId.isEmpty()) m_drafts->updateDraftListItemById(m_draftId, patch);
}

void OSAGOTimelineViewModel::openPrivacyPolicy() { m_documents.open(QStringLiteral("agreement_personal_data")); }

#include "moc_osago_timeline_view_model.cpp"

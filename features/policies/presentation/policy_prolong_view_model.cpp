/*
 * Drives the policy prolongation page: it turns the policy holder's prolongation answer into rows
 * and a `PolicyProlongView` snapshot, and turns taps into holder calls and navigation. Both
 * holders' `stateChanged` signals run `refresh()`, which rebuilds the rows and emits `changed` so
 * the page reads `view()` again. `pay()` records the request in `m_lastRequest` before asking the
 * payment holder. `onPaymentState()` later reads that request to pick either the e-mail
 * confirmation route or the web payment page. The payment method is kept as its translated display
 * name, and `method()` maps it back to a payment type by comparing it with the first name.
 */
#include "features/policies/presentation/policy_prolong_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "libs/base/json_codec.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "generated/app_assets.h"

namespace {
// Waits for the item picker to close and passes the picked name on. The `QPointer` makes a closed
// picker that outlives the view model do nothing. A null result value becomes an empty name.
QCoro::Task<> awaitMethod(QPointer<ModalHandle> handle, QPointer<PolicyProlongViewModel> model) {
    auto waiting = OverlayService::result(handle.data());
    const ModalResult result = co_await waiting;
    if (result.cancelled || !model) co_return;
    model->chooseMethod(result.value.isNull() ? QString() : result.value.toString());
}
} // namespace

// The names must be filled before `m_selected` takes the first one. `refresh()` fills the rows
// once, because the connected signals only fire on later state changes.
PolicyProlongViewModel::PolicyProlongViewModel(PolicyCubit& policyCubit, PolicyPaymentCubit& payment, StackRouter* router,
                                               PolicyEntity policy, UserEntity user, DocumentLinks documents, QObject* parent)
    : QObject(parent), m_policyCubit(&policyCubit), m_payment(&payment), m_router(router), m_policy(std::move(policy)),
      m_user(std::move(user)), m_documents(std::move(documents)) {
    // Translated once, with the page.
    m_methodNames = {translate(QStringLiteral("fast_payment_system")), translate(QStringLiteral("by_card_online"))};
    m_methodIcons = {assets::svg::icCbpPayment.path(), assets::svg::icCardPayment.path()};
    // The default selection is the fast payment system. `method()` and `view()` recognise it only
    // by this exact translated text.
    m_selected = m_methodNames.first();
    connect(&policyCubit, &CubitBase::stateChanged, this, &PolicyProlongViewModel::onPolicyState);
    connect(&payment, &CubitBase::stateChanged, this, &PolicyProlongViewModel::onPaymentState);
    refresh();
}

QString PolicyProlongViewModel::title() const {
    switch (m_policy.productType) {
    case ProductType::vadEdode: return translate(QStringLiteral("extension_of_osago_policy"));
    case ProductType::agrAvtoCasco: return translate(QStringLiteral("casco_policy_prolongation"));
    default: return translate(QStringLiteral("policy_renewal"));
    }
}

// Before any answer arrives, or once the holder is gone, `data` stays empty and the product view
// shows only the rows that need no values.
QList<ProlongRow> PolicyProlongViewModel::rows() const {
    std::optional<PoliciesProlongEntity> data;
    if (m_policyCubit) data = m_policyCubit->state().policyProlong.data;
    return PolicyProlongViews::rows(m_policy.productType, data);
}

ProductPaymentType PolicyProlongViewModel::method() const {
    // Any name other than the first, including an empty one, means card. For example, the
    // translated "by_card_online" gives `cTypePaySberbank`.
    return m_selected == m_methodNames.first() ? ProductPaymentType::cTypePaySBPElplat : ProductPaymentType::cTypePaySberbank;
}

QString PolicyProlongViewModel::typePay() const { return enumName(method()); }

// The flags are derived in order. While the answer is still repeating with no error, `progress` is
// true and the payment block is hidden. With a final answer whose premium is "1500",
// `paymentBlock` is true, and `makeChanges` is true too unless the product is CASCO. A premium of
// "" or "0" hides the block. An error that is a repeat timeout sets `retry`.
PolicyProlongView PolicyProlongViewModel::view() const {
    PolicyProlongView v;
    const bool sbp = m_selected == m_methodNames.first();
    v.methodName = m_selected;
    v.methodIcon = sbp ? m_methodIcons[0] : m_methodIcons[1];
    v.buttonText = translate(sbp ? QStringLiteral("pay_cpb") : QStringLiteral("pay"));
    // Without either holder, only the method fields are filled and every flag stays false.
    if (!m_policyCubit || !m_payment) return v;
    const PolicyState& state = m_policyCubit->state();
    const auto& data = state.policyProlong.data;
    const bool error = state.error.has_value();
    v.fullPageProgress = m_payment->state().policyPayment.isWaiting();
    v.gap = !error;
    v.progress = data && data->isRepeat() && !error;
    v.premiumSum = data ? data->premiumSum() : QString();
    v.paymentBlock = !v.progress && data && !error && !v.premiumSum.isEmpty() && v.premiumSum != QLatin1String("0");
    v.makeChanges = v.paymentBlock && m_policy.productType != ProductType::agrAvtoCasco;
    v.retry = error && PolicyCubit::isRepeatTimeout(*state.error);
    return v;
}

void PolicyProlongViewModel::refresh() {
    m_rows.setItems(rows());
    emit changed();
}

// The banner shows on every policy state that carries an error, not only when the error first
// appears.
void PolicyProlongViewModel::onPolicyState() {
    refresh();
    if (!m_policyCubit) return;
    if (const auto& error = m_policyCubit->state().error) OverlayService::instance().showError(error->message);
}

// When the answer asks for e-mail validation, the confirmation route is pushed with its own copies
// of the policy, the prolongation answer and the last request. Otherwise the payment page opens
// with the link for the method that was paid with.
void PolicyProlongViewModel::onPaymentState() {
    refresh();
    if (!m_payment) return;
    const PoliciesPaymentSnapshot snapshot = m_payment->state().policyPayment;
    if (const auto& data = snapshot.data) {
        if (data->emailValidate) {
            if (m_router) {
                std::shared_ptr<const PoliciesProlongEntity> prolong;
                if (m_policyCubit && m_policyCubit->state().policyProlong.data)
                    prolong = std::make_shared<const PoliciesProlongEntity>(*m_policyCubit->state().policyProlong.data);
                std::shared_ptr<const PolicyConfirmRequestModel> request;
                if (m_lastRequest) request = std::make_shared<const PolicyConfirmRequestModel>(*m_lastRequest);
                auto push = m_router->push(PolicyConfirmationOfPurchaseRoute({
                    .policiesEntity = std::make_shared<const PolicyEntity>(m_policy),
                    .policiesProlongEntity = prolong,
                    .policyConfirmRequestModel = request,
                }));
                detach(std::move(push));
            }
        } else {
            // No link at all: the payment page refuses it and tells the customer.
            const auto link = data->linkFor(m_lastRequest ? paymentTypeOf(m_lastRequest->typePay) : method());
            detach(openPayment(link.value_or(QString())));
        }
    }
    if (snapshot.error) OverlayService::instance().showError(snapshot.error->message);
}

// Returns at once without a router. Otherwise it waits until the web payment page is gone.
QCoro::Task<> PolicyProlongViewModel::openPayment(QString link) {
    if (!m_router) co_return;
    auto page = showWebViewPayment(*m_router, std::move(link));
    co_await page;
    // Closed in any way: the home list may have changed.
    WebViewPayment::reloadPolicies();
}

// `initialItem` is set only when the current selection is one of the names, so an empty choice
// opens the picker with nothing marked.
void PolicyProlongViewModel::openMethodPicker() {
    QVariantMap options{{QStringLiteral("items"), m_methodNames},
                        {QStringLiteral("title"), translate(QStringLiteral("payment_method"))},
                        {QStringLiteral("leadingIcons"), m_methodIcons}};
    if (m_methodNames.contains(m_selected)) options.insert(QStringLiteral("initialItem"), m_selected);
    ModalHandle* handle = OverlayService::instance().showItemPicker(options);
    // When no picker is shown, no result is awaited.
    if (handle) detach(awaitMethod(handle, this));
}

void PolicyProlongViewModel::chooseMethod(const QString& name) {
    m_selected = name;
    emit changed();
}

// The guard stops a double tap from sending a second request while the first is waiting. It also
// skips a closed holder.
void PolicyProlongViewModel::pay() {
    if (!m_payment || m_payment->isClosed() || m_payment->state().policyPayment.isWaiting()) return;
    QString contractId;
    if (m_policyCubit && m_policyCubit->state().policyProlong.data)
        contractId = m_policyCubit->state().policyProlong.data->contractId();
    // The contract id is empty while no answer exists. The request is stored before it is sent,
    // because `onPaymentState()` reads it when the answer arrives.
    m_lastRequest = PolicyConfirmRequestModel{m_policy.product, contractId, m_user.email, typePay(), std::nullopt};
    detach(m_payment->getPayment(m_lastRequest));
}

void PolicyProlongViewModel::makeChanges() {
    // A second tap while the page opens opens nothing more.
    if (m_router) m_router->pushTapped(PolicyMakeChangesRoute({.policy = std::make_shared<const PolicyEntity>(m_policy)}));
}

void PolicyProlongViewModel::openConsent() { m_documents.open(QStringLiteral("agreement_personal_data")); }

// A closed holder ignores the tap. Otherwise the repeats start again for the same policy.
void PolicyProlongViewModel::retry() {
    if (!m_policyCubit || m_policyCubit->isClosed()) return;
    detach(m_policyCubit->retryProlong(m_policy));
}

#include "moc_policy_prolong_view_model.cpp"

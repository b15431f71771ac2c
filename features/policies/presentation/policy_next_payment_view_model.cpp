/*
 * Backs the next-payment page. The chosen method lives in m_method, the picker's answer flows
 * through awaitMethod into chooseMethod, and pay asks the page's PolicyNextPaymentCubit for a
 * link. On each holder state onState emits changed, so the view's waiting flag follows the
 * request. It also shows an error banner and opens the payment page whenever the state holds data.
 */
#include "features/policies/presentation/policy_next_payment_view_model.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "libs/base/json_codec.h"
#include "foundation/presentation/kit/web_view_payment.h"

namespace {
// The methods the picker offers, in this order; chooseMethod accepts only their texts.
constexpr ProductPaymentType kMethods[] = {ProductPaymentType::cTypePaySBPElplat, ProductPaymentType::cTypePaySberbank};

QCoro::Task<> awaitMethod(QPointer<ModalHandle> handle, QPointer<PolicyNextPaymentViewModel> model) {
    auto waiting = OverlayService::result(handle.data());
    const ModalResult result = co_await waiting;
    // A cancelled picker, or a model gone while the picker was open, keeps the current method.
    if (result.cancelled || !model) co_return;
    model->chooseMethod(result.value.toString());
}
} // namespace

PolicyNextPaymentViewModel::PolicyNextPaymentViewModel(PolicyNextPaymentCubit& cubit, StackRouter* router,
                                                       PolicyEntity policy, DocumentLinks documents, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_router(router), m_policy(std::move(policy)), m_documents(std::move(documents)) {
    connect(&cubit, &CubitBase::stateChanged, this, &PolicyNextPaymentViewModel::onState);
}

PolicyNextPaymentView PolicyNextPaymentViewModel::view() const {
    return PolicyNextPaymentView{enumName(m_method), paymentText(m_method),
                                 m_cubit && m_cubit->state().policiesPayment.isWaiting()};
}

void PolicyNextPaymentViewModel::openMethodPicker() {
    QStringList texts, icons;
    // Texts and icons are built in step, so item i of each list belongs to the same method.
    for (ProductPaymentType m : kMethods) {
        texts << paymentText(m);
        icons << icon(m).path();
    }
    ModalHandle* handle = OverlayService::instance().showItemPicker({{QStringLiteral("items"), texts},
                                                                     {QStringLiteral("title"), QString()},
                                                                     {QStringLiteral("leadingIcons"), icons},
                                                                     {QStringLiteral("initialItem"), paymentText(m_method)}});
    // No handle means no picker, so nothing waits for a choice.
    if (handle) detach(awaitMethod(handle, this));
}

void PolicyNextPaymentViewModel::chooseMethod(const QString& text) {
    for (ProductPaymentType m : kMethods) {
        // Matched by the shown text, so the picker's answer is compared with paymentText of each
        // method.
        if (paymentText(m) != text) continue;
        m_method = m;
        emit changed();
        return;
    }
}

void PolicyNextPaymentViewModel::pay() {
    if (!m_cubit || m_cubit->isClosed()) return;
    // The holder sends nothing while a request is waiting.
    detach(m_cubit->getAgrPayment(PolicyAgrPaymentModel{QString::number(m_policy.id), m_policy.product, enumName(m_method)}));
}

void PolicyNextPaymentViewModel::openAgreement() { m_documents.open(QStringLiteral("agreement_personal_data")); }

void PolicyNextPaymentViewModel::onState() {
    emit changed();
    if (!m_cubit) return;
    const PoliciesPaymentSnapshot snapshot = m_cubit->state().policiesPayment;
    if (snapshot.error) OverlayService::instance().showError(snapshot.error->message);
    if (!snapshot.data || !m_router) return;
    // No link at all: the payment page refuses it and tells the customer.
    detach(showWebViewPayment(*m_router, snapshot.data->linkFor(m_method).value_or(QString())));
}

#include "moc_policy_next_payment_view_model.cpp"

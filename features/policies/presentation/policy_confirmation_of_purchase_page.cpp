/*
 * Runs the e-mail code step of a policy payment. confirm checks the typed code, puts it into the
 * kept request model and sends the request through the page's own PolicyPaymentCubit, and onState
 * reads each finished answer. An answer that still asks for the code keeps the page open for
 * another try. Any other finished answer sets m_done and closes the page, and when it carries data
 * it also opens the payment page with the link for the request's payment method. Once m_done is
 * set, confirm and onState do nothing.
 */
#include "features/policies/presentation/policy_confirmation_of_purchase_page.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/detach.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "features/product/domain/product_payment_type.h"

PolicyConfirmationOfPurchasePage::PolicyConfirmationOfPurchasePage(PolicyPaymentCubit& cubit,
                                                                   std::optional<PolicyConfirmRequestModel> model,
                                                                   QString email, StackRouter* router, RoutePage* page,
                                                                   QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_model(std::move(model)), m_email(std::move(email)), m_router(router),
      m_page(page) {
    // Connected before loadingChanged, so onState sees each state first; a waiting state is
    // ignored there and only refreshes loading.
    connect(&cubit, &CubitBase::stateChanged, this, &PolicyConfirmationOfPurchasePage::onState);
    connect(&cubit, &CubitBase::stateChanged, this, &PolicyConfirmationOfPurchasePage::loadingChanged);
}

bool PolicyConfirmationOfPurchasePage::loading() const { return m_cubit && m_cubit->state().policyPayment.isWaiting(); }

QString PolicyConfirmationOfPurchasePage::validateCode(const QString& code) const {
    const auto message = AppValidators().passwordValidator()->validate(code);
    return message ? message->text : QString();
}

bool PolicyConfirmationOfPurchasePage::confirm(const QString& code) {
    // False comes from any guard, not only the code check: a gone or closed holder, a finished
    // page or a request still waiting.
    if (!m_cubit || m_cubit->isClosed() || m_done || loading() || !validateCode(code).isEmpty()) return false;
    std::optional<PolicyConfirmRequestModel> withCode;
    // Without a kept model the request goes out with no model at all.
    if (m_model) withCode = m_model->withEmailValidCode(code);
    detach(m_cubit->getPayment(std::move(withCode), true));
    return true;
}

void PolicyConfirmationOfPurchasePage::onState() {
    if (!m_cubit || m_done) return;
    const PoliciesPaymentSnapshot snapshot = m_cubit->state().policyPayment;
    if (snapshot.isWaiting()) return;
    if (snapshot.error) OverlayService::instance().showError(snapshot.error->message);
    if (snapshot.data && snapshot.data->emailValidate) return;
    m_done = true;
    // Read before the page is removed; without a model the method comes from an empty text.
    const ProductPaymentType method = paymentTypeOf(m_model ? m_model->typePay : QString());
    QPointer<StackRouter> router = m_router;
    if (router && m_page) {
        if (router->topPage() == m_page) router->popTop();
        else router->removeWhere([page = m_page](const RoutePage& p) { return &p == page.data(); });
    }
    // The page (and this object) may be gone now: only locals from here on.
    if (!router || !snapshot.data) return;
    // No link at all: the payment page refuses it and tells the customer.
    detach(showWebViewPayment(*router, snapshot.data->linkFor(method).value_or(QString())));
}

#include "moc_policy_confirmation_of_purchase_page.cpp"

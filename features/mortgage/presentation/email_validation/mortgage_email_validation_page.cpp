// The e-mail validation page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/email_validation/mortgage_email_validation_page.h"

#include "foundation/di/service_locator.h"
#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/product/domain/product_payment_type.h"

MortgageEmailValidationPage::MortgageEmailValidationPage(CalculationCubit& calculation, AgrConfirmDto body,
                                                         QString email, Accepted accepted, QObject* parent)
    : QObject(parent), m_calculation(&calculation), m_body(std::move(body)), m_email(std::move(email)),
      m_accepted(std::move(accepted)) {}

void MortgageEmailValidationPage::setCode(const QString& code) {
    if (m_code == code) return;
    m_code = code;
    emit codeChanged();
}

void MortgageEmailValidationPage::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

void MortgageEmailValidationPage::confirm() { detach(runConfirm()); }

QCoro::Task<> MortgageEmailValidationPage::runConfirm() {
    // While a confirmation is in flight `busy` is true, so a second tap returns here instead of
    // sending the code twice.
    if (m_busy || !m_calculation) co_return;
    // The coroutine suspends at the call, so the cubit is held through a `QPointer` and not
    // through a reference.
    QPointer<CalculationCubit> calculation(m_calculation);
    setBusy(true);
    auto call = runCall(this, QStringLiteral("MortgageRepository.confirmPayment"),
                        calculation->confirmPayment(m_body, m_code));
    auto r = co_await call;
    // A dropped call returns before `setBusy(false)`, so nothing on the page is touched after it.
    if (r.dropped()) co_return;
    setBusy(false);
    // On an error `busy` is already false again and the code stays in the field.
    if (r.error) {
        // The same code can be sent again.
        OverlayService::instance().showError(r.error->message);
        co_return;
    }
    const std::optional<ConfirmPaymentEntity>& answer = r.value;
    // The back office still asking for an e-mail code means this code was refused; the screen
    // stays open for another try.
    if (answer->emailCodeRequired) {
        OverlayService::instance().showError(translate(QStringLiteral("not_valid_email_code")));
        co_return;
    }
    // The payment link is picked by the payment type read from the request body's `type_pay`.
    if (m_accepted) m_accepted(answer->linkFor(paymentTypeOf(m_body.type_pay)));
}

ScreenBinding MortgageEmailValidationPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/email_validation/MortgageEmailValidationScreen.qml")),
            [](PageBuildContext& ctx) {
                // Without route arguments the screen confirms a default-built `AgrConfirmDto`.
                const std::shared_ptr<const AgrConfirmDto> dto = ctx.args<MortgageEmailValidationRouteArgs>().agrConfirmDto.get();
                AgrConfirmDto body = dto ? *dto : AgrConfirmDto{};
                // The e-mail shown is the one stored by the contact step, or empty when no
                // contacts are stored.
                const auto& contacts = locator().ref<MortgageCommonDataCubit>().state().contactInfo;
                QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
                QPointer<RoutePage> self(&ctx.page);
                // The check step that asked for the code opens the payment page.
                auto accepted = [router, self](const QString& link) {
                    // The link is handed back as the pop result, and only while this page is still
                    // on top, so a late answer cannot close another screen.
                    if (router && self && router->topPage() == self.data()) router->popTop(link);
                };
                auto* page = new MortgageEmailValidationPage(locator().ref<CalculationCubit>(), std::move(body),
                                                             contacts ? contacts->email : QString(), accepted, &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_mortgage_email_validation_page.cpp"

#include "features/policies/domain/policy_payment_cubits.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/localization/localization.h"

namespace {
ErrorModel messageError(const char* key) {
    ErrorModel m;
    m.message = translate(QString::fromLatin1(key));
    return m;
}
} // namespace

PolicyPaymentCubit::PolicyPaymentCubit(std::shared_ptr<PoliciesRepository> repository, Clock& clock, QObject* parent)
    : Cubit(PolicyPaymentState{}, parent), m_repository(std::move(repository)), m_clock(clock) {}

QCoro::Task<> PolicyPaymentCubit::getPayment(std::optional<PolicyConfirmRequestModel> model,
                                             bool showErrorWhenValidateEmailFail) {
    if (!model) co_return;
    auto alive = this->alive();
    auto repository = m_repository;
    Clock& clock = m_clock;
    if (!state().policyPayment.isWaiting()) emitState({PoliciesPaymentSnapshot::waiting()});
    const QDateTime started = clock.now();
    for (;;) {
        std::optional<PoliciesPaymentEntity> answer;
        std::exception_ptr error;
        try {
            auto request = repository->fetchAgrConfirm(*model);
            answer = co_await request;
        } catch (...) {
            error = std::current_exception();
            logFailedCall(QStringLiteral("PoliciesRepository.fetchAgrConfirm"), error);
        }
        if (!alive) co_return;
        if (error) {
            emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, mapToErrorModel(error))});
            co_return;
        }
        if (answer->errorCode == QLatin1String("30")) {
            if (started.msecsTo(clock.now()) + std::chrono::milliseconds(repeatInterval).count()
                > std::chrono::milliseconds(repeatLimit).count()) {
                emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, messageError("policy_payment_timeout"))});
                co_return;
            }
            auto wait = clock.sleep(repeatInterval);
            co_await wait;
            if (!alive) co_return;
            continue;
        }
        if (showErrorWhenValidateEmailFail && answer->emailValidate) {
            emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, messageError("not_valid_email_code"))});
            co_return;
        }
        emitState({PoliciesPaymentSnapshot::withData(ConnectionState::done, std::move(*answer))});
        co_return;
    }
}

PolicyNextPaymentCubit::PolicyNextPaymentCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent)
    : Cubit(PolicyNextPaymentState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> PolicyNextPaymentCubit::getAgrPayment(PolicyAgrPaymentModel model) {
    if (state().policiesPayment.isWaiting()) co_return;
    auto alive = this->alive();
    auto repository = m_repository;
    emitState({PoliciesPaymentSnapshot::waiting()});
    std::optional<PoliciesPaymentEntity> answer;
    std::exception_ptr error;
    try {
        auto request = repository->getAgrPayment(std::move(model));
        answer = co_await request;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("PoliciesRepository.getAgrPayment"), error);
    }
    if (!alive) co_return;
    if (answer) emitState({PoliciesPaymentSnapshot::withData(ConnectionState::done, std::move(*answer))});
    else emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, mapToErrorModel(error))});
}

#include "moc_policy_payment_cubits.cpp"

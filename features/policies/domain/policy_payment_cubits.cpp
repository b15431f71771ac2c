/*
 * Implements the two payment holders. PolicyPaymentCubit sends the agreement confirmation, and
 * while the answer carries error code "30" it sends the same model again after each pause, until
 * it gets an answer without that code, a failure or the time limit; that answer can also be turned
 * into an e-mail-code error. PolicyNextPaymentCubit sends one next-instalment request and stores
 * its answer or error. Both put their snapshot into waiting first and emit nothing for a dropped
 * call.
 */
#include "features/policies/domain/policy_payment_cubits.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"

namespace {
// An error holding only a translated message, for the failures this file decides itself.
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
    // Without a model there is nothing to send, and the state stays as it was.
    if (!model) co_return;
    auto alive = this->alive();
    auto repository = m_repository;
    Clock& clock = m_clock;
    if (!state().policyPayment.isWaiting()) emitState({PoliciesPaymentSnapshot::waiting()});
    const QDateTime started = clock.now();
    for (;;) {
        auto call = runCall(this, QStringLiteral("PoliciesRepository.fetchAgrConfirm"),
                            repository->fetchAgrConfirm(*model));
        auto r = co_await call;
        if (r.dropped()) co_return;
        if (r.error) {
            emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, *r.error)});
            co_return;
        }
        std::optional<PoliciesPaymentEntity>& answer = r.value;
        if (answer->errorCode == QLatin1String("30")) {
            // The next pause is counted before sleeping: at 176 s elapsed, 176000 + 5000 > 180000,
            // so the timeout is shown now rather than after one more request.
            if (started.msecsTo(clock.now()) + std::chrono::milliseconds(repeatInterval).count()
                > std::chrono::milliseconds(repeatLimit).count()) {
                emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, messageError("policy_payment_timeout"))});
                co_return;
            }
            auto wait = clock.sleep(repeatInterval);
            co_await wait;
            // A closed holder ends the loop after the pause, before another request is sent.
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
    // Unlike getPayment, this returns early on a waiting snapshot, so a double tap sends only one
    // request.
    if (state().policiesPayment.isWaiting()) co_return;
    auto repository = m_repository;
    emitState({PoliciesPaymentSnapshot::waiting()});
    auto call = runCall(this, QStringLiteral("PoliciesRepository.getAgrPayment"),
                        repository->getAgrPayment(std::move(model)));
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.value) emitState({PoliciesPaymentSnapshot::withData(ConnectionState::done, std::move(*r.value))});
    else emitState({PoliciesPaymentSnapshot::withError(ConnectionState::none, *r.error)});
}

#include "moc_policy_payment_cubits.cpp"

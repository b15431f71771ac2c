/*
 * Runs the mortgage contract calculations one after another and keeps one snapshot per product in
 * the state. runOne marks a snapshot as waiting, makes the call through runCall with the
 * generation counter, and stores either the error or the converted result. calculate runs health
 * before property and stops after health when the cubit is gone or its generation changed.
 * confirmPayment goes straight to the repository and leaves the state as it is.
 */
#include "features/mortgage/domain/calculation_cubit.h"

#include "foundation/domain/holder_call.h"

CalculationResultEntity CalculationCubit::toResult(const ResponseAgrCalcDto& reply) {
    CalculationResultEntity out;
    // Comma decimal separators become dots, e.g. "1234,56" gives "1234.56"; a missing sum gives an
    // empty text.
    out.sum = reply.PremiumSumRur.value_or(QString()).replace(QLatin1Char(','), QLatin1Char('.'));
    out.contractId = reply.ContractId.value_or(QString());
    // Only the exact text "0" refuses online conclusion; a missing value counts as allowed.
    out.onlineDrawUp = reply.OnlineDrawUp != QStringLiteral("0");
    return out;
}

void CalculationCubit::setSnapshot(Field field, Snapshot value) {
    // Copies the whole state, replaces one member through the pointer to member, then emits the
    // copy.
    CalculationCubitState next = state();
    next.*field = std::move(value);
    emitState(std::move(next));
}

QCoro::Task<std::optional<bool>> CalculationCubit::runOne(Field field, const char* call,
                                                          std::function<QCoro::Task<ResponseAgrCalcDto>()> request) {
    // A snapshot that is already waiting is not emitted again.
    if (!(state().*field).isWaiting()) setSnapshot(field, Snapshot::waiting());
    // Cleared meanwhile: the answer belongs to data that is gone.
    auto running = runCall(this, QString::fromLatin1(call), request, &m_generation);
    auto r = co_await running;
    // A dropped call changes no snapshot and gives no answer.
    if (r.dropped()) co_return std::nullopt;
    if (r.error) {
        setSnapshot(field, Snapshot::withError(ConnectionState::done, *r.error));
        co_return std::nullopt;
    }
    const CalculationResultEntity result = toResult(*r.value);
    setSnapshot(field, Snapshot::withData(ConnectionState::done, result));
    // The result reads: nullopt for no answer, false for a refused online conclusion, true for
    // allowed.
    co_return result.onlineDrawUp;
}

QCoro::Task<std::optional<bool>> CalculationCubit::calculate(std::optional<HealthAgrCalcDto> health,
                                                             std::optional<PropertyAgrCalcDto> property) {
    // The alive guard, the generation and the repository are taken before the first await, because
    // the cubit may be cleared or destroyed while it waits.
    auto alive = this->alive();
    const quint64 generation = m_generation;
    std::shared_ptr<MortgageRepository> repository = m_repository;
    std::optional<bool> healthResult;
    std::optional<bool> propertyResult;
    if (health) {
        // The request copies the shared repository and the body, so it reads none of the cubit's
        // members when it runs.
        std::function<QCoro::Task<ResponseAgrCalcDto>()> request = [repository, body = *health] {
            return repository->contractHealthCalculation(body);
        };
        auto run = runOne(&CalculationCubitState::healthMortgagePrice, "MortgageRepository.contractHealthCalculation",
                          std::move(request));
        healthResult = co_await run;
        // Cleared meanwhile: the property request was built from data that is gone.
        if (!alive || generation != m_generation) co_return std::nullopt;
    }
    if (property) {
        std::function<QCoro::Task<ResponseAgrCalcDto>()> request = [repository, body = *property] {
            return repository->contractPropertyCalculation(body);
        };
        auto run = runOne(&CalculationCubitState::propertyMortgagePrice, "MortgageRepository.contractPropertyCalculation",
                          std::move(request));
        propertyResult = co_await run;
    }
    // Only an explicit refusal gives false; a skipped or failed product does not, e.g. a failed
    // health call and an allowed property give true.
    if (healthResult == false || propertyResult == false) co_return false;
    co_return true;
}

QCoro::Task<ConfirmPaymentEntity> CalculationCubit::confirmPayment(AgrConfirmDto body,
                                                                   std::optional<QString> emailValidationCode) {
    // A local copy of the shared repository keeps it alive for the whole call.
    std::shared_ptr<MortgageRepository> repository = m_repository;
    auto call = repository->confirmPayment(std::move(body), std::move(emailValidationCode));
    co_return co_await call;
}

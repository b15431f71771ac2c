#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

bool InsurancePrecalculationState::isEmpty() const {
    for (const Snapshot* s : {&healthInsurancePrecalculationResult, &propertyInsurancePrecalculationResult,
                              &titleInsurancePrecalculationResult})
        if (s->connectionState != ConnectionState::none || s->hasData()) return false;
    return true;
}

bool InsurancePrecalculationState::hasError() const {
    return healthInsurancePrecalculationResult.hasError() || propertyInsurancePrecalculationResult.hasError()
        || titleInsurancePrecalculationResult.hasError();
}

bool InsurancePrecalculationState::success() const {
    bool done = false;
    bool data = false;
    for (const Snapshot* s : {&healthInsurancePrecalculationResult, &propertyInsurancePrecalculationResult,
                              &titleInsurancePrecalculationResult}) {
        done = done || s->connectionState == ConnectionState::done;
        data = data || s->hasData();
    }
    return done && data;
}

std::optional<ErrorModel> InsurancePrecalculationState::error() const {
    for (const Snapshot* s : {&healthInsurancePrecalculationResult, &propertyInsurancePrecalculationResult,
                              &titleInsurancePrecalculationResult})
        if (s->hasError()) return s->error;
    return std::nullopt;
}

InsurancePrecalculationCubit::InsurancePrecalculationCubit(std::shared_ptr<IMortageCalc> calc,
                                                           OnlineDrawUpNotifier* notifier, QObject* parent)
    : Cubit(InsurancePrecalculationState{}, parent), m_calc(std::move(calc)), m_notifier(notifier) {}

void InsurancePrecalculationCubit::setSnapshots(std::initializer_list<Field> fields, const Snapshot& value) {
    InsurancePrecalculationState next = state();
    for (Field f : fields) next.*f = value;
    emitState(std::move(next));
}

PrecalculationArgs InsurancePrecalculationCubit::argsOf(QString cityKladr, QString insuredSum,
                                                        QList<MortgageQuestionEntity> questions,
                                                        const LoanAgreementValues& loan) {
    PrecalculationArgs a;
    a.insuredSum = std::move(insuredSum);
    a.cityKladr = std::move(cityKladr);
    a.questions = std::move(questions);
    a.loanAgreementCityKladr = loan.loanAgreementCityKladr;
    a.loanAgreementDate = loan.loanAgreementDate;
    a.loanAgreementPercent = loan.loanAgreementPercent;
    a.loanAgreementNotConcluded = loan.loanAgreementNotConcluded;
    return a;
}

void InsurancePrecalculationCubit::tellOnlineDrawUp() {
    if (!m_notifier) return;
    bool online = true;
    for (const Snapshot* s : {&state().healthInsurancePrecalculationResult, &state().propertyInsurancePrecalculationResult,
                              &state().titleInsurancePrecalculationResult})
        if (s->hasData() && !s->data->onlineDrawUp) online = false;
    m_notifier->changeValue(online);
}

QCoro::Task<std::optional<bool>> InsurancePrecalculationCubit::fetchHealthInsurancePrecalculation(
    std::optional<HealthInsuranceEntity> record, qint64 bankId, QString cityKladr, QString insuredSum,
    QList<MortgageQuestionEntity> questions, LoanAgreementValues loan) {
    if (!record || state().healthInsurancePrecalculationResult.isWaiting()) co_return std::nullopt;
    const Field field = &InsurancePrecalculationState::healthInsurancePrecalculationResult;
    auto alive = this->alive();
    const quint64 generation = m_generation;
    setSnapshots({field}, Snapshot::waiting());
    const HealthInsurancePrecalculationDto body = toPrecalculationDto(*record, argsOf(cityKladr, insuredSum, questions, loan));
    std::optional<PrecalculationResultEntity> result;
    std::optional<ErrorModel> error;
    try {
        auto call = m_calc->fetchHealthInsurancePrice(body, bankId, cityKladr);
        result = co_await call;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.fetchHealthInsurancePrice"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive || generation != m_generation) co_return std::nullopt;
    setSnapshots({field}, result ? Snapshot::withData(ConnectionState::done, *result)
                                 : Snapshot::withError(ConnectionState::done, *error));
    tellOnlineDrawUp();
    if (!result) co_return std::nullopt;
    co_return result->onlineDrawUp;
}

QCoro::Task<std::optional<bool>> InsurancePrecalculationCubit::fetchPropertyInsurancePrecalculation(
    std::optional<PropertyInsuranceEntity> record, qint64 bankId, QString cityKladr, QString insuredSum,
    QList<MortgageQuestionEntity> questions, LoanAgreementValues loan) {
    if (!record || state().propertyInsurancePrecalculationResult.isWaiting()) co_return std::nullopt;
    const Field field = &InsurancePrecalculationState::propertyInsurancePrecalculationResult;
    auto alive = this->alive();
    const quint64 generation = m_generation;
    setSnapshots({field}, Snapshot::waiting());
    loan.loanAgreementCityKladr.reset();
    const PropertyInsurancePrecalculationDto body = toPrecalculationDto(*record, argsOf(cityKladr, insuredSum, questions, loan));
    std::optional<PrecalculationResultEntity> result;
    std::optional<ErrorModel> error;
    try {
        auto call = m_calc->fetchPropertyInsurancePrice(body, bankId, cityKladr);
        result = co_await call;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive || generation != m_generation) co_return std::nullopt;
    setSnapshots({field}, result ? Snapshot::withData(ConnectionState::done, *result)
                                 : Snapshot::withError(ConnectionState::done, *error));
    if (!result) co_return std::nullopt;
    co_return result->onlineDrawUp;
}

QCoro::Task<> InsurancePrecalculationCubit::fetchTitleInsurancePrecalculation(std::optional<TitleInsuranceEntity> record,
                                                                              qint64 bankId, QString cityKladr,
                                                                              QString insuredSum, LoanAgreementValues loan) {
    // A title request already running is not sent twice.
    if (!record || state().titleInsurancePrecalculationResult.isWaiting()) co_return;
    const Field field = &InsurancePrecalculationState::titleInsurancePrecalculationResult;
    auto alive = this->alive();
    const quint64 generation = m_generation;
    setSnapshots({field}, Snapshot::waiting());
    const TitleInsurancePrecalculationDto body = toPrecalculationDto(*record, argsOf(cityKladr, insuredSum, {}, loan));
    std::optional<PrecalculationResultEntity> result;
    std::optional<ErrorModel> error;
    try {
        auto call = m_calc->fetchTitleInsurancePrice(body, bankId, cityKladr);
        result = co_await call;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.fetchTitleInsurancePrice"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive || generation != m_generation) co_return;
    setSnapshots({field}, result ? Snapshot::withData(ConnectionState::done, *result)
                                 : Snapshot::withError(ConnectionState::done, *error));
}

QCoro::Task<std::optional<bool>> InsurancePrecalculationCubit::fetchStuffAndHealthInsurancePrecalculation(
    qint64 bankId, QString cityKladr, std::optional<HealthInsuranceEntity> health,
    QList<MortgageQuestionEntity> healthQuestions, QString insuredSum, std::optional<PropertyInsuranceEntity> property,
    QList<MortgageQuestionEntity> propertyQuestions, LoanAgreementValues loan) {
    if (!health || !property) co_return std::nullopt;
    if (state().propertyInsurancePrecalculationResult.isWaiting() && state().healthInsurancePrecalculationResult.isWaiting())
        co_return std::nullopt;
    const Field propertyField = &InsurancePrecalculationState::propertyInsurancePrecalculationResult;
    const Field healthField = &InsurancePrecalculationState::healthInsurancePrecalculationResult;
    auto alive = this->alive();
    const quint64 generation = m_generation;
    setSnapshots({propertyField, healthField}, Snapshot::waiting());
    LoanAgreementValues propertyLoan = loan;
    propertyLoan.loanAgreementCityKladr.reset();
    const PropertyInsurancePrecalculationDto propertyBody =
        toPrecalculationDto(*property, argsOf(cityKladr, insuredSum, propertyQuestions, propertyLoan));
    const HealthInsurancePrecalculationDto healthBody =
        toPrecalculationDto(*health, argsOf(cityKladr, insuredSum, healthQuestions, loan));
    std::optional<PrecalculationResultEntity> propertyResult;
    std::optional<PrecalculationResultEntity> healthResult;
    try {
        auto propertyCall = m_calc->fetchPropertyInsurancePrice(propertyBody, bankId, cityKladr);
        propertyResult = co_await propertyCall;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice"), std::current_exception());
        if (!alive || generation != m_generation) co_return std::nullopt;
        setSnapshots({propertyField, healthField},
                     Snapshot::withError(ConnectionState::done, mapToErrorModel(std::current_exception())));
        co_return std::nullopt;
    }
    if (!alive || generation != m_generation) co_return std::nullopt;
    try {
        auto healthCall = m_calc->fetchHealthInsurancePrice(healthBody, bankId, cityKladr);
        healthResult = co_await healthCall;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.fetchHealthInsurancePrice"), std::current_exception());
        if (!alive || generation != m_generation) co_return std::nullopt;
        setSnapshots({propertyField, healthField},
                     Snapshot::withError(ConnectionState::done, mapToErrorModel(std::current_exception())));
        co_return std::nullopt;
    }
    if (!alive || generation != m_generation) co_return std::nullopt;
    InsurancePrecalculationState next = state();
    next.*propertyField = Snapshot::withData(ConnectionState::done, *propertyResult);
    next.*healthField = Snapshot::withData(ConnectionState::done, *healthResult);
    emitState(std::move(next));
    co_return propertyResult->onlineDrawUp && healthResult->onlineDrawUp;
}

void InsurancePrecalculationCubit::clear() {
    ++m_generation;
    emitState(InsurancePrecalculationState{});
}

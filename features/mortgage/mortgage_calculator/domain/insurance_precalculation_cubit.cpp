/*
 * Keeps one snapshot per product (health, property, title) and fetches each preliminary price
 * through IMortageCalc. Each fetch marks its snapshot waiting, builds the body from the record and
 * the arguments, and stores data or error once the call returns. Every call is given m_generation,
 * which clear() increments; a call reported as dropped changes no state. Only the health fetch
 * updates the optional notifier. The combined fetch asks for property first and for health only
 * after property succeeds.
 */
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"

#include "foundation/domain/holder_call.h"

bool InsurancePrecalculationState::isEmpty() const {
    // A snapshot counts as started once its connection state leaves none, so a finished request,
    // even one holding only an error, makes the state non-empty.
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
    // The done flag and the data flag may come from different snapshots. For example, health done
    // with an error and property done with data give success() true while hasError() is also true.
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
    // Only the first error, in the order health, property, title, is reported.
    for (const Snapshot* s : {&healthInsurancePrecalculationResult, &propertyInsurancePrecalculationResult,
                              &titleInsurancePrecalculationResult})
        if (s->hasError()) return s->error;
    return std::nullopt;
}

InsurancePrecalculationCubit::InsurancePrecalculationCubit(std::shared_ptr<IMortageCalc> calc,
                                                           OnlineDrawUpNotifier* notifier, QObject* parent)
    : Cubit(InsurancePrecalculationState{}, parent), m_calc(std::move(calc)), m_notifier(notifier) {}

void InsurancePrecalculationCubit::setSnapshots(std::initializer_list<Field> fields, const Snapshot& value) {
    // Works on a copy and emits once, so the combined fetch moves two snapshots in a single
    // emission rather than two.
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
    // Snapshots without data do not count. Health online with title not online gives false; when
    // no snapshot has data the value is true.
    bool online = true;
    for (const Snapshot* s : {&state().healthInsurancePrecalculationResult, &state().propertyInsurancePrecalculationResult,
                              &state().titleInsurancePrecalculationResult})
        if (s->hasData() && !s->data->onlineDrawUp) online = false;
    m_notifier->changeValue(online);
}

QCoro::Task<std::optional<bool>> InsurancePrecalculationCubit::fetchHealthInsurancePrecalculation(
    std::optional<HealthInsuranceEntity> record, qint64 bankId, QString cityKladr, QString insuredSum,
    QList<MortgageQuestionEntity> questions, LoanAgreementValues loan) {
    // A missing record, or a health request already waiting, returns nullopt without sending.
    // Nullopt also comes back on drop or error, so only a stored reply gives its online flag.
    if (!record || state().healthInsurancePrecalculationResult.isWaiting()) co_return std::nullopt;
    const Field field = &InsurancePrecalculationState::healthInsurancePrecalculationResult;
    setSnapshots({field}, Snapshot::waiting());
    const HealthInsurancePrecalculationDto body = toPrecalculationDto(*record, argsOf(cityKladr, insuredSum, questions, loan));
    auto call = runCall(this, QStringLiteral("IMortageCalc.fetchHealthInsurancePrice"),
                        m_calc->fetchHealthInsurancePrice(body, bankId, cityKladr), &m_generation);
    auto r = co_await call;
    if (r.dropped()) co_return std::nullopt;
    const std::optional<PrecalculationResultEntity>& result = r.value;
    setSnapshots({field}, result ? Snapshot::withData(ConnectionState::done, *result)
                                 : Snapshot::withError(ConnectionState::done, *r.error));
    // Only this path informs the notifier; the property, title and combined fetches do not call
    // tellOnlineDrawUp.
    tellOnlineDrawUp();
    if (!result) co_return std::nullopt;
    co_return result->onlineDrawUp;
}

QCoro::Task<std::optional<bool>> InsurancePrecalculationCubit::fetchPropertyInsurancePrecalculation(
    std::optional<PropertyInsuranceEntity> record, qint64 bankId, QString cityKladr, QString insuredSum,
    QList<MortgageQuestionEntity> questions, LoanAgreementValues loan) {
    if (!record || state().propertyInsurancePrecalculationResult.isWaiting()) co_return std::nullopt;
    const Field field = &InsurancePrecalculationState::propertyInsurancePrecalculationResult;
    setSnapshots({field}, Snapshot::waiting());
    // The property body never carries the agreement city. `loan` is a by-value parameter, so the
    // caller's values are untouched.
    loan.loanAgreementCityKladr.reset();
    const PropertyInsurancePrecalculationDto body = toPrecalculationDto(*record, argsOf(cityKladr, insuredSum, questions, loan));
    auto call = runCall(this, QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice"),
                        m_calc->fetchPropertyInsurancePrice(body, bankId, cityKladr), &m_generation);
    auto r = co_await call;
    if (r.dropped()) co_return std::nullopt;
    const std::optional<PrecalculationResultEntity>& result = r.value;
    setSnapshots({field}, result ? Snapshot::withData(ConnectionState::done, *result)
                                 : Snapshot::withError(ConnectionState::done, *r.error));
    if (!result) co_return std::nullopt;
    co_return result->onlineDrawUp;
}

QCoro::Task<> InsurancePrecalculationCubit::fetchTitleInsurancePrecalculation(std::optional<TitleInsuranceEntity> record,
                                                                              qint64 bankId, QString cityKladr,
                                                                              QString insuredSum, LoanAgreementValues loan) {
    // A title request already running is not sent twice.
    if (!record || state().titleInsurancePrecalculationResult.isWaiting()) co_return;
    const Field field = &InsurancePrecalculationState::titleInsurancePrecalculationResult;
    setSnapshots({field}, Snapshot::waiting());
    // Title sends no questionnaire, so an empty list is passed.
    const TitleInsurancePrecalculationDto body = toPrecalculationDto(*record, argsOf(cityKladr, insuredSum, {}, loan));
    auto call = runCall(this, QStringLiteral("IMortageCalc.fetchTitleInsurancePrice"),
                        m_calc->fetchTitleInsurancePrice(body, bankId, cityKladr), &m_generation);
    auto r = co_await call;
    if (r.dropped()) co_return;
    const std::optional<PrecalculationResultEntity>& result = r.value;
    setSnapshots({field}, result ? Snapshot::withData(ConnectionState::done, *result)
                                 : Snapshot::withError(ConnectionState::done, *r.error));
}

QCoro::Task<std::optional<bool>> InsurancePrecalculationCubit::fetchStuffAndHealthInsurancePrecalculation(
    qint64 bankId, QString cityKladr, std::optional<HealthInsuranceEntity> health,
    QList<MortgageQuestionEntity> healthQuestions, QString insuredSum, std::optional<PropertyInsuranceEntity> property,
    QList<MortgageQuestionEntity> propertyQuestions, LoanAgreementValues loan) {
    if (!health || !property) co_return std::nullopt;
    // The combined fetch is refused only when both snapshots are waiting. If just one is waiting
    // it still runs, and both are reset to waiting.
    if (state().propertyInsurancePrecalculationResult.isWaiting() && state().healthInsurancePrecalculationResult.isWaiting())
        co_return std::nullopt;
    const Field propertyField = &InsurancePrecalculationState::propertyInsurancePrecalculationResult;
    const Field healthField = &InsurancePrecalculationState::healthInsurancePrecalculationResult;
    setSnapshots({propertyField, healthField}, Snapshot::waiting());
    LoanAgreementValues propertyLoan = loan;
    propertyLoan.loanAgreementCityKladr.reset();
    const PropertyInsurancePrecalculationDto propertyBody =
        toPrecalculationDto(*property, argsOf(cityKladr, insuredSum, propertyQuestions, propertyLoan));
    const HealthInsurancePrecalculationDto healthBody =
        toPrecalculationDto(*health, argsOf(cityKladr, insuredSum, healthQuestions, loan));
    auto propertyCall = runCall(this, QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice"),
                                m_calc->fetchPropertyInsurancePrice(propertyBody, bankId, cityKladr), &m_generation);
    // The requests run one after the other: health is not sent until the property reply has
    // arrived.
    auto propertyResult = co_await propertyCall;
    if (propertyResult.dropped()) co_return std::nullopt;
    if (propertyResult.error) {
        // A failure of either request writes the same error into both snapshots. On a health
        // failure the property result that already arrived is discarded.
        setSnapshots({propertyField, healthField}, Snapshot::withError(ConnectionState::done, *propertyResult.error));
        co_return std::nullopt;
    }
    auto healthCall = runCall(this, QStringLiteral("IMortageCalc.fetchHealthInsurancePrice"),
                              m_calc->fetchHealthInsurancePrice(healthBody, bankId, cityKladr), &m_generation);
    auto healthResult = co_await healthCall;
    if (healthResult.dropped()) co_return std::nullopt;
    if (healthResult.error) {
        setSnapshots({propertyField, healthField}, Snapshot::withError(ConnectionState::done, *healthResult.error));
        co_return std::nullopt;
    }
    // Both results land in one emission. The return is true only when both products can be issued
    // online.
    InsurancePrecalculationState next = state();
    next.*propertyField = Snapshot::withData(ConnectionState::done, *propertyResult.value);
    next.*healthField = Snapshot::withData(ConnectionState::done, *healthResult.value);
    emitState(std::move(next));
    co_return propertyResult.value->onlineDrawUp && healthResult.value->onlineDrawUp;
}

void InsurancePrecalculationCubit::clear() {
    // The counter is increased before the empty state is emitted, so calls given the older value
    // can be told apart from later ones.
    ++m_generation;
    emitState(InsurancePrecalculationState{});
}

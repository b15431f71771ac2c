/*
 * Holds both questionnaires in one state. load fills one snapshot, picked by member pointer, with
 * its fetch result. toggle edits the answers in a copy of a loaded list and republishes it. The
 * two getters hand the answered lists to whoever sends them on.
 */
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

#include "foundation/domain/holder_call.h"

QuestionsListCubit::QuestionsListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : Cubit(QuestionsListState{}, parent), m_calc(std::move(calc)) {}

QCoro::Task<> QuestionsListCubit::load(Field field, QCoro::Task<QList<MortgageQuestionEntity>> (IMortageCalc::*fetch)(),
                                       QString callName) {
    // Only a load of this same list that is already waiting blocks a new one. The other list loads
    // on its own.
    if ((state().*field).isWaiting()) co_return;
    // The whole state is copied so that the other list's snapshot survives the waiting publish.
    QuestionsListState waiting = state();
    waiting.*field = Snapshot::waiting();
    emitState(std::move(waiting));
    auto call = runCall(this, std::move(callName), (m_calc.get()->*fetch)());
    auto r = co_await call;
    // When runCall reports the call dropped, nothing more is published.
    if (r.dropped()) co_return;
    // The state is read again after the await, because the other list or its answers may have
    // changed while this call ran.
    QuestionsListState next = state();
    // A successful load replaces the list with the fetched questions. Answers given to the earlier
    // list are not carried over.
    next.*field = r.error ? Snapshot::withError(ConnectionState::done, *r.error)
                          : Snapshot::withData(ConnectionState::done, std::move(*r.value));
    emitState(std::move(next));
}

QCoro::Task<> QuestionsListCubit::fecthHealthIsnuranceQuestions() {
    return load(&QuestionsListState::healthIsnuranceQuestions, &IMortageCalc::fetchHealthInsuranceQuestions,
                QStringLiteral("IMortageCalc.fetchHealthInsuranceQuestions"));
}

QCoro::Task<> QuestionsListCubit::fecthPropertyIsnuranceQuestions() {
    return load(&QuestionsListState::propertyInsuranceQuestions, &IMortageCalc::fetchPropertyInsuranceQuestions,
                QStringLiteral("IMortageCalc.fetchPropertyInsuranceQuestions"));
}

void QuestionsListCubit::toggle(Field field, bool yes, const QString& id) {
    const Snapshot& current = state().*field;
    // A toggle before the list has data does nothing.
    if (!current.data) return;
    QList<MortgageQuestionEntity> questions = *current.data;
    // An id that matches no question leaves the copy equal to the current list.
    for (auto& q : questions)
        if (q.id == id) q.answer = yes ? MortgageQuestionAnswer::yes : MortgageQuestionAnswer::no;
    QuestionsListState next = state();
    next.*field = Snapshot::withData(ConnectionState::done, std::move(questions));
    emitState(std::move(next)); // an equal state publishes nothing
}

void QuestionsListCubit::onToggleAnswerHealth(bool yes, const QString& id) {
    toggle(&QuestionsListState::healthIsnuranceQuestions, yes, id);
}

void QuestionsListCubit::onToggleAnswerProperty(bool yes, const QString& id) {
    toggle(&QuestionsListState::propertyInsuranceQuestions, yes, id);
}

// An unloaded or failed list reads as empty.
QList<MortgageQuestionEntity> QuestionsListCubit::healthQuestions() const {
    return state().healthIsnuranceQuestions.data.value_or(QList<MortgageQuestionEntity>{});
}

QList<MortgageQuestionEntity> QuestionsListCubit::propertyQuestions() const {
    return state().propertyInsuranceQuestions.data.value_or(QList<MortgageQuestionEntity>{});
}

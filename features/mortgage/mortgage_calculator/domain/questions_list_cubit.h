#pragma once
// The health and property questionnaires of one visit of the mortgage flow: each list loads on its
// own, and the user's yes/no answers live here until the flow is left (they are not stored).

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct QuestionsListState {
    using Snapshot = AsyncSnapshot<QList<MortgageQuestionEntity>, ErrorModel>;
    Snapshot healthIsnuranceQuestions;
    Snapshot propertyInsuranceQuestions;
    bool operator==(const QuestionsListState&) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionsListState, (), (healthIsnuranceQuestions, propertyInsuranceQuestions))

class QuestionsListCubit : public CUBIT_BASE(Cubit<QuestionsListState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the mortgage flow for each visit")
public:
    explicit QuestionsListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr);

    QCoro::Task<> fecthHealthIsnuranceQuestions();
    QCoro::Task<> fecthPropertyIsnuranceQuestions();
    // Sets the answer of every question of that list with this id (compared as text).
    Q_INVOKABLE void onToggleAnswerHealth(bool yes, const QString& id);
    Q_INVOKABLE void onToggleAnswerProperty(bool yes, const QString& id);

    // The answered lists the pre-calculations send (empty while not loaded).
    QList<MortgageQuestionEntity> healthQuestions() const;
    QList<MortgageQuestionEntity> propertyQuestions() const;

private:
    using Snapshot = QuestionsListState::Snapshot;
    using Field = Snapshot QuestionsListState::*;
    QCoro::Task<> load(Field field, QCoro::Task<QList<MortgageQuestionEntity>> (IMortageCalc::*fetch)(), QString callName);
    void toggle(Field field, bool yes, const QString& id);

    std::shared_ptr<IMortageCalc> m_calc;
};

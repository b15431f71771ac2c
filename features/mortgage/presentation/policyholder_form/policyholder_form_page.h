#pragma once
// The policyholder's health questionnaire: the back office's questions, loaded once per visit of
// the page, answered yes or no (an unanswered one is recorded as "no", as its ticked box shows).
// "further" stores the draft at this step and runs the life-and-health pre-calculation with the
// answers. A failed load or pre-calculation keeps the step with its error and a retry; only a
// refusal of online issue goes back to the results page.

#include "foundation/domain/value_list_model.h"
#include "features/mortgage/mortgage_calculator/presentation/property_questions_block.h"
#include "features/mortgage/presentation/mortgage_step_navigation.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class InsurancePrecalculationCubit;
class MortgageCommonDataCubit;
class MortgageDraftCubit;
class QuestionsListCubit;

class PolicyholderFormPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the policyholder questionnaire step")
    // The questions, numbered from 1 in the order the back office gave them.
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // The questions could not be loaded: the main button loads them again.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
public:
    PolicyholderFormPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts,
                         InsurancePrecalculationCubit& precalculation, QuestionsListCubit* questions,
                         MortgageStepNavigation nav, QObject* parent = nullptr);

    ValueListModelBase* rows() { return &m_rows; }
    bool loading() const;
    bool busy() const;
    bool loadFailed() const;
    QString error() const;

    Q_INVOKABLE void answer(const QString& questionId, bool yes);
    // "further", or the retry of whatever failed.
    Q_INVOKABLE void further();
    // The same, awaited (tests).
    QCoro::Task<> proceed();

    static ScreenBinding screenBinding();

signals:
    void stateChanged();

private:
    void refresh();
    void load();

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<MortgageDraftCubit> m_drafts;
    QPointer<InsurancePrecalculationCubit> m_precalculation;
    QPointer<QuestionsListCubit> m_questions;
    MortgageStepNavigation m_nav;
    ValueListModel<MortgageQuestionRow> m_rows;
    QString m_precalculationError;
    bool m_running = false;
};

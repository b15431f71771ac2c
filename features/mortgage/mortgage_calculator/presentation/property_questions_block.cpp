/*
 * Shows the property insurance questions held by a QuestionsListCubit as numbered rows and passes
 * yes/no answers back to it. setQuestions attaches the block to a holder, starts a load only if no
 * questions are held yet, and refreshes on every state change of that holder. Each refresh
 * rebuilds the rows and then records "no" for every question still without an answer.
 */
#include "features/mortgage/mortgage_calculator/presentation/property_questions_block.h"

#include "foundation/utils/detach.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

PropertyQuestionsBlock::PropertyQuestionsBlock(QObject* parent)
    : QObject(parent), m_rows([](const MortgageQuestionRow& r) { return r.questionId; }) {}

void PropertyQuestionsBlock::setQuestions(QuestionsListCubit* questions) {
    // Setting the same holder again does nothing; a new holder first drops every connection to the
    // old one.
    if (m_questions == questions) return;
    if (m_questions) disconnect(m_questions, nullptr, this, nullptr);
    m_questions = questions;
    emit questionsChanged();
    if (!questions) return;
    connect(questions, &CubitBase::stateChanged, this, &PropertyQuestionsBlock::refresh);
    // Loaded once per visit: shown again, the block keeps the questions and their answers.
    if (!questions->state().propertyInsuranceQuestions.data) detach(questions->fecthPropertyIsnuranceQuestions());
    refresh();
}

bool PropertyQuestionsBlock::loading() const {
    return m_questions && m_questions->state().propertyInsuranceQuestions.isWaiting();
}

void PropertyQuestionsBlock::answer(const QString& questionId, bool yes) {
    if (m_questions) m_questions->onToggleAnswerProperty(yes, questionId);
}

void PropertyQuestionsBlock::refresh() {
    QList<MortgageQuestionRow> rows;
    QStringList unanswered;
    // While loading, or with no holder, the rows are empty.
    if (m_questions && !loading()) {
        const auto& data = m_questions->state().propertyInsuranceQuestions.data;
        if (data) {
            for (qsizetype i = 0; i < data->size(); ++i) {
                const MortgageQuestionEntity& q = data->at(i);
                // The shown number is the 1-based position, e.g. the first question shows "1".
                rows << MortgageQuestionRow{q.id, QString::number(i + 1), q.name, q.text,
                                            q.answer == MortgageQuestionAnswer::yes, this};
                // Unanswered questions are collected during the loop and answered only after the
                // rows are published.
                if (!q.answer) unanswered << q.id;
            }
        }
    }
    m_rows.setItems(rows);
    emit rowsChanged();
    // The "no" boxes that show ticked are the answers held; recording a held answer publishes nothing.
    for (const QString& id : unanswered) answer(id, false);
}

#include "moc_property_questions_block.cpp"

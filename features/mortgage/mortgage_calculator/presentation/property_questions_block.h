#pragma once
// The property questionnaire block: loads the visit's property questions when it has none, shows
// one card per question and records "no" for each question still unanswered, so the ticked boxes
// are what the pre-calculation sends.

#include "foundation/domain/value_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PropertyQuestionsBlock;
class QuestionsListCubit;

struct MortgageQuestionRow {
    Q_GADGET
    QML_VALUE_TYPE(mortgageQuestionRow)
    Q_PROPERTY(QString questionId MEMBER questionId)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool yes MEMBER yes)
    // The block that takes the card's answers.
    Q_PROPERTY(PropertyQuestionsBlock* owner MEMBER owner)
public:
    QString questionId;
    QString number; // 1, 2, 3, ... in list order
    QString title;
    QString description;
    bool yes = false;
    PropertyQuestionsBlock* owner = nullptr;
    bool operator==(const MortgageQuestionRow&) const = default;
};

class PropertyQuestionsBlock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuestionsListCubit* questions READ questions WRITE setQuestions NOTIFY questionsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY rowsChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    explicit PropertyQuestionsBlock(QObject* parent = nullptr);

    QuestionsListCubit* questions() const { return m_questions; }
    void setQuestions(QuestionsListCubit* questions);
    bool loading() const;
    ValueListModelBase* rows() { return &m_rows; }

    Q_INVOKABLE void answer(const QString& questionId, bool yes);

signals:
    void questionsChanged();
    void rowsChanged();

private:
    void refresh();

    QPointer<QuestionsListCubit> m_questions;
    ValueListModel<MortgageQuestionRow> m_rows;
};

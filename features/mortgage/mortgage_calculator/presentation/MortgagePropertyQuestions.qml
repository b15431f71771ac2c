import QtQuick
import Marlevo

// The property questionnaire of the visit: the spinner while it loads, then one card per question
// (nothing when it could not be loaded).
Column {
    id: root
    required property QuestionsListCubit questions
    width: parent ? parent.width : 343 * AppScale.widthFactor

    PropertyQuestionsBlock {
        id: block
        questions: root.questions
    }

    AppProgressIndicator {
        objectName: "questionsLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: block.loading
    }
    Repeater {
        model: block.rows
        delegate: CheckedCard {
            id: card
            required property string questionId
            required property PropertyQuestionsBlock owner
            objectName: "questionCard"
            onAnsweredYes: card.owner.answer(card.questionId, true)
            onAnsweredNo: card.owner.answer(card.questionId, false)
        }
    }
}

import QtQuick
import Marlevo

// One question of a questionnaire: its number and title, the explanation when there is one, and
// the round "yes" and "no" boxes, each named by the question with its answer. One of them is
// always ticked: a tap on the ticked one does nothing.
Column {
    id: root
    required property string number
    required property string title
    required property string description
    required property bool yes
    signal answeredYes()
    signal answeredNo()

    width: parent ? parent.width : 343 * AppScale.widthFactor
    AppText {
        objectName: "questionTitle"
        width: root.width
        text: root.number + ". " + root.title
        textStyle: AppTextStyle.body1Bold
        wrapMode: Text.WordWrap
    }
    Item {
        width: 1
        height: 8 * AppScale.heightFactor
        visible: root.description.length > 0
    }
    AppText {
        objectName: "questionDescription"
        width: root.width
        visible: root.description.length > 0
        text: root.description
        textStyle: AppTextStyle.body2Regular
        color: AppTheme.inactive
        wrapMode: Text.WordWrap
    }
    Item { width: 1; height: 16 * AppScale.heightFactor }
    Row {
        spacing: 24 * AppScale.widthFactor
        QuestionCheckBox {
            objectName: "answerYes"
            label: qsTr("yes")
            accessibleName: root.title + " — " + qsTr("yes")
            value: root.yes
            onToggled: checked => { if (checked) root.answeredYes() }
        }
        QuestionCheckBox {
            objectName: "answerNo"
            label: qsTr("no")
            accessibleName: root.title + " — " + qsTr("no")
            value: !root.yes
            onToggled: checked => { if (checked) root.answeredNo() }
        }
    }
    Item { width: 1; height: 28 * AppScale.heightFactor }
}

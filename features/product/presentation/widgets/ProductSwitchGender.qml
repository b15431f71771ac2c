import QtQuick
import Marlevo

// The sex switch of the travel forms: the caption ("specify_gender" in red while the choice is
// missing) over two chips of equal width, "man" and "women". `chosen(isMale)` reports a tap.
Column {
    id: root
    property bool male: false
    property bool female: false
    property bool invalid: false
    property bool isDisabled: false
    signal chosen(bool isMale)

    spacing: 8 * AppScale.heightFactor

    AppText {
        objectName: "genderCaption"
        width: root.width
        text: root.invalid ? qsTr("specify_gender") : qsTr("gender")
        textStyle: AppTextStyle.body3Regular
        color: root.invalid ? AppTheme.error : AppTheme.inactive
    }
    Row {
        width: root.width
        spacing: 8 * AppScale.widthFactor
        ChoiceChip {
            objectName: "genderMale"
            width: (root.width - parent.spacing) / 2
            title: qsTr("man")
            isSelected: root.male
            isDisabled: root.isDisabled
            onTapped: root.chosen(true)
        }
        ChoiceChip {
            objectName: "genderFemale"
            width: (root.width - parent.spacing) / 2
            title: qsTr("women")
            isSelected: root.female
            isDisabled: root.isDisabled
            onTapped: root.chosen(false)
        }
    }
}

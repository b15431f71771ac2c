import QtQuick
import Marlevo

// The sex of the policyholder: the caption ("specify_gender" in the brand red once "further" found
// none chosen) over the two chips side by side. `chosen(isMale)` reports a tap.
Column {
    id: root
    property bool male: false
    property bool female: false
    property bool invalid: false
    signal chosen(bool isMale)

    spacing: 8 * AppScale.heightFactor

    AppText {
        objectName: "genderCaption"
        width: root.width
        text: root.invalid ? qsTr("specify_gender") : qsTr("gender")
        textStyle: AppTextStyle.body3Regular
        color: root.invalid ? AppTheme.brand : AppTheme.inactive
    }
    Row {
        width: root.width
        spacing: 8 * AppScale.widthFactor
        ChoiceChip {
            objectName: "genderMale"
            width: (root.width - parent.spacing) / 2
            title: qsTr("man")
            isSelected: root.male
            onTapped: root.chosen(true)
        }
        ChoiceChip {
            objectName: "genderFemale"
            width: (root.width - parent.spacing) / 2
            title: qsTr("women")
            isSelected: root.female
            onTapped: root.chosen(false)
        }
    }
}

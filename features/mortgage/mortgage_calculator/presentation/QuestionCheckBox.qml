import QtQuick
import Marlevo

// The round check box of a question card with its label; a tap on either reports the other value.
// Assistive technology reads it by `accessibleName` (the question with the answer), ticked or not.
Item {
    id: root
    property string label
    property string accessibleName: label
    property bool value: false
    signal toggled(bool value)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Row {
        id: row
        spacing: 8
        Rectangle {
            width: 24 * AppScale.widthFactor
            height: width
            radius: width / 2
            color: root.value ? AppTheme.brand : AppTheme.white
            border.width: root.value ? 0 : 1.5
            border.color: AppTheme.lineDark
            AppSvg {
                anchors.centerIn: parent
                visible: root.value
                image: Assets.icCheck
                color: AppTheme.white
            }
        }
        AppText {
            // The box carries it in its name.
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textStyle: AppTextStyle.body2Regular
        }
    }
    AppCheckTapArea {
        anchors.fill: parent
        accessibleName: root.accessibleName
        accessibleRole: Accessible.CheckBox
        checked: root.value
        onClicked: root.toggled(!root.value)
    }
}

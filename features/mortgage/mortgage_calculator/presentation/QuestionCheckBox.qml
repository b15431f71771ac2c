import QtQuick
import Marlevo

// The round check box of a question card with its label; a tap on either reports the other value.
Item {
    id: root
    property string label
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
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textStyle: AppTextStyle.body2Regular
        }
    }
    AppTapArea {
        anchors.fill: parent
        accessibleName: root.label
        accessibleRole: Accessible.CheckBox
        onClicked: root.toggled(!root.value)
    }
}

import QtQuick
import Marlevo

// A radio row of the trip steps: the title (free width), an 11-unit gap and a 20 by 20 light grey
// round mark, filled when `isSelected`. It keeps no selection: a tap anywhere reports `index`, and
// the caller passes the new `isSelected` back in.
Item {
    id: root
    property string title
    property bool isSelected: false
    property int index: 0
    // Drawn after the title (a currency icon).
    property var titleIcon: null
    signal tapped(int index)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(label.implicitHeight, mark.height) + 32 * AppScale.heightFactor

    Row {
        anchors.left: parent.left
        anchors.right: mark.left
        anchors.rightMargin: 11 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4 * AppScale.widthFactor
        AppText {
            Accessible.ignored: true
            id: label
            text: root.title
            textStyle: AppTextStyle.body1Regular
        }
        AppSvg {
            visible: root.titleIcon !== null
            image: root.titleIcon
            color: AppTheme.black
            boxWidth: 22 * AppScale.widthFactor
            boxHeight: 22 * AppScale.heightFactor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Rectangle {
        id: mark
        objectName: "radioMark"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 20 * AppScale.widthFactor
        height: width
        radius: width / 2
        color: AppTheme.pageBackground
        AppSvg {
            anchors.centerIn: parent
            visible: root.isSelected
            image: Assets.icActive
            boxWidth: parent.width
            boxHeight: parent.height
        }
    }
    AppCheckTapArea {
        anchors.fill: parent
        accessibleName: root.title
        accessibleRole: Accessible.RadioButton
        checked: root.isSelected
        onClicked: root.tapped(root.index)
    }
}

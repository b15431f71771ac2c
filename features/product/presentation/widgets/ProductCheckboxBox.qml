import QtQuick
import Marlevo

// A check-box row of the trip steps: the title (free width), an 11-unit gap and an 18 by 18 box,
// brand red with a white mark when ticked. The parent's `value` wins: the row shows it and a tap
// reports the other value through `changed`. With `isLocked` an unticked row ignores taps (light
// grey border); a ticked one can always be unticked.
Item {
    id: root
    property string title
    property bool value: false
    property bool isLocked: false
    readonly property bool tappable: value || !isLocked
    signal changed(bool value)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(label.implicitHeight, box.height) + 26 * AppScale.heightFactor

    AppText {
        Accessible.ignored: true
        id: label
        anchors.left: parent.left
        anchors.right: box.left
        anchors.rightMargin: 11 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textStyle: AppTextStyle.body1Regular
        wrapMode: Text.Wrap
    }
    Rectangle {
        id: box
        objectName: "checkboxBox"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 18 * AppScale.widthFactor
        height: 18 * AppScale.heightFactor
        radius: 2
        color: root.value ? AppTheme.brand : AppTheme.white
        border.width: root.value ? 0 : (root.isLocked ? 1 : 2)
        border.color: root.isLocked ? AppTheme.separator : AppTheme.lineDark
        AppSvg {
            anchors.centerIn: parent
            visible: root.value
            image: Assets.icCheck
            color: AppTheme.white
            boxWidth: parent.width - 2
            boxHeight: parent.height - 2
        }
    }
    AppCheckTapArea {
        anchors.fill: parent
        enabled: root.tappable
        accessibleName: root.title
        checked: root.value
        onClicked: root.changed(!root.value)
    }
}

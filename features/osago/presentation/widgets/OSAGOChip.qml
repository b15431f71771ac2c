import QtQuick
import Marlevo

// A choice chip of the OSAGO forms (document kind, sex). `pressAction` is called on a tap; a chip
// without one is disabled (grey). `chipWidth` is its minimum width (pixels; 106 (w) when not given).
Rectangle {
    id: root
    property string text
    property bool active: false
    property var pressAction: null
    property real chipWidth: -1
    readonly property bool disabled: typeof pressAction !== "function"
    signal clicked()

    readonly property real minWidth: chipWidth >= 0 ? chipWidth : 106 * AppScale.widthFactor
    implicitWidth: Math.max(minWidth, label.implicitWidth + 32)
    implicitHeight: 32 * AppScale.heightFactor
    radius: Math.min(100 * AppScale.radiusFactor, height / 2)
    color: disabled ? AppTheme.lineLight : (active ? AppTheme.brand : "transparent")
    border.width: 1
    border.color: active ? AppTheme.brand : AppTheme.lineLight

    AppText {
        Accessible.ignored: true
        id: label
        objectName: "chipText"
        anchors.centerIn: parent
        text: root.text
        textStyle: OSAGOTextStyles.chipTextStyle
        color: root.disabled ? AppTheme.lineDark : (root.active ? AppTheme.white : AppTheme.black)
        wrapMode: Text.NoWrap
    }
    AppTapArea {
        accessibleName: root.text
        anchors.fill: parent
        enabled: !root.disabled
        onClicked: {
            root.pressAction()
            root.clicked()
        }
    }
}

import QtQuick
import Marlevo

// A pill that shows a state and reacts to nothing: selected = brand red fill and outline with a
// white label; otherwise a grey outline and a black label. `minWidth` in pixels.
Rectangle {
    id: root
    property string label
    property bool selected: false
    property real minWidth: 0

    implicitWidth: Math.max(minWidth, text.implicitWidth + 32)
    implicitHeight: 32 * AppScale.heightFactor
    radius: Math.min(100 * AppScale.radiusFactor, height / 2)
    color: selected ? AppTheme.brand : "transparent"
    border.width: 1
    border.color: selected ? AppTheme.brand : AppTheme.lineLight

    AppText {
        id: text
        anchors.centerIn: parent
        text: root.label
        textStyle: AppTextStyle.body2Regular
        color: root.selected ? AppTheme.white : AppTheme.black
        wrapMode: Text.NoWrap
    }
}

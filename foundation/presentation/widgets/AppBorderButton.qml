import QtQuick
import QtQuick.Templates as T
import Marlevo

// The secondary action: a transparent pill with a 1-pixel outline and content in `color`
// (the brand red), 54 (h) high, full width. Disabled it turns grey and ignores taps.
T.Button {
    id: control
    // Named without an active screen reader too, so tests find it as a user would.
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    // Assistive technology presses it as a tap does (the button template itself ignores the action).
    Accessible.onPressAction: if (control.enabled) control.clicked()
    property color color: AppTheme.brand
    property textStyle textStyle: AppTextStyle.body1Bold
    readonly property color contentColor: enabled ? color : AppTheme.inactive

    width: parent ? parent.width : implicitWidth
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 54 * AppScale.heightFactor
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.NoFocus

    contentItem: AppText {
        Accessible.ignored: true
        text: control.text
        textStyle: control.textStyle
        color: control.contentColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }
    background: Rectangle {
        radius: 30 * AppScale.radiusFactor
        color: control.down ? Qt.rgba(control.color.r, control.color.g, control.color.b, 0.08) : "transparent"
        border.width: 1
        border.color: control.contentColor
    }
}

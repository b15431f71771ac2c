import QtQuick
import QtQuick.Templates as T
import Marlevo

// The primary action: a flat pill in the brand red with white content; disabled (enabled:
// false, as while a form is not valid) it is grey with black content and ignores taps.
// `buttonHeight` is in design units (h); `fillWidth` takes the whole width of the parent.
T.Button {
    id: control
    // Named without an active screen reader too, so tests find it as a user would.
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    // Assistive technology presses it as a tap does (the button template itself ignores the action).
    Accessible.onPressAction: if (control.enabled) control.clicked()
    property real buttonHeight: 54
    property bool fillWidth: true
    property textStyle textStyle: AppTextStyle.body1Bold
    readonly property color fillColor: enabled ? AppTheme.brand : AppTheme.lineLight
    readonly property color contentColor: enabled ? AppTheme.white : AppTheme.black

    width: fillWidth && parent ? parent.width : implicitWidth
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: buttonHeight * AppScale.heightFactor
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
        color: control.fillColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.black
            opacity: control.down ? 0.12 : 0
        }
    }
}

import QtQuick
import QtQuick.Templates as T
import Marlevo

// A tappable text: the caller's text and style inside an optional margin ({left, top, right,
// bottom} pixels, e.g. AppEdgeInsets.symmetric({horizontal: 6})); a tap anywhere on it counts.
// No padding, colour or press effect of its own.
T.AbstractButton {
    id: control
    // Named without an active screen reader too, so tests find it as a user would.
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    // Assistive technology presses it as a tap does (the button template itself ignores the action).
    Accessible.onPressAction: if (control.enabled) control.clicked()
    property textStyle textStyle: AppTextStyle.body2Regular
    property color color: textStyle.hasColor ? textStyle.color : AppTheme.black
    property var margin: null
    property int horizontalAlignment: Text.AlignLeft

    leftPadding: margin ? margin.left : 0
    topPadding: margin ? margin.top : 0
    rightPadding: margin ? margin.right : 0
    bottomPadding: margin ? margin.bottom : 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    focusPolicy: Qt.NoFocus

    contentItem: AppText {
        Accessible.ignored: true
        text: control.text
        textStyle: control.textStyle
        color: control.color
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
    }
    background: null
}

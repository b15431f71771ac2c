import QtQuick
import Marlevo

// A tappable row of the picked-item lists: the title (bold black with a red " •" when it is the item
// chosen earlier, `previous`) and the forward arrow (tinted with `arrowColor` when given).
Item {
    id: root
    property string title
    property var titleStyle: undefined
    property var arrowColor: undefined
    property bool previous: false
    property bool hideArrow: false
    signal clicked()

    // The More tab's first tagline style when no style is given.
    readonly property textStyle effectiveTitleStyle: previous ? KitTextStyles.titlePreviousHistoryTextStyle
        : (titleStyle !== undefined && titleStyle !== null ? titleStyle
                                                           : AppTextStyle.make(14 * AppScale.textFactor, 700, 0, AppTheme.black))

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
    }

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: Math.max(titleText.implicitHeight, arrow.height) + 32

    AppText {
        id: titleText
        objectName: "forwardTileTitle"
        // The row reads the title; the text adds only the mark of the item chosen earlier.
        Accessible.ignored: !root.previous
        x: 16
        width: Math.max(0, (root.hideArrow ? root.width - 16 : arrow.x) - x)
        anchors.verticalCenter: parent.verticalCenter
        textStyle: root.effectiveTitleStyle
        // The names come from the server: escaped before the bullet's markup is added.
        textFormat: root.previous ? Text.StyledText : Text.PlainText
        text: root.previous
              ? root.escaped(root.title) + "<font color=\"" + KitTextStyles.circlePreviousHistoryTextStyle.color
                + "\"> •</font>"
              : root.title
    }
    AppSvg {
        id: arrow
        objectName: "forwardTileArrow"
        visible: !root.hideArrow
        x: root.width - 16 - width
        anchors.verticalCenter: parent.verticalCenter
        image: Assets.icForward
        color: root.arrowColor !== undefined && root.arrowColor !== null ? root.arrowColor : "transparent"
    }
    AppTapArea {
        accessibleName: root.title
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

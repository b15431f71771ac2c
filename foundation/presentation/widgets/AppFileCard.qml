import QtQuick
import Marlevo

// A document card: file picture, title (up to 3 lines) and an optional subtitle (1 line, e.g.
// the file size). Texts may come from the server, so they are shown as plain text.
Rectangle {
    id: root
    property string title
    property string subtitle
    signal clicked()

    readonly property var insets: AppEdgeAll.of(16)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(icon.height, texts.implicitHeight) + insets.top + insets.bottom
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.tint

    AppSvg {
        id: icon
        image: Assets.icFile
        x: root.insets.left
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: 12 * AppScale.widthFactor
        anchors.right: parent.right
        anchors.rightMargin: root.insets.right
        anchors.verticalCenter: parent.verticalCenter
        AppText {
            Accessible.ignored: true
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            textStyle: DMSStyleText.cardTitleTextStyle
            maximumLineCount: 3
        }
        AppText {
            width: parent.width
            visible: root.subtitle.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            textStyle: DMSStyleText.cardSubTitleTextStyle
            maximumLineCount: 1
            wrapMode: Text.NoWrap
        }
    }
    AppTapArea {
        accessibleName: root.title
        accessibleLines: [root.subtitle]
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

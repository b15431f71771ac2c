import QtQuick
import Marlevo

// A white card row 70 (h) high: leading picture, title and optional subtitle, trailing picture.
Rectangle {
    id: root
    property var leading
    property string title
    property string subtitle
    property var trailing
    signal clicked()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: 70 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.white

    Row {
        id: row
        x: 16 * AppScale.widthFactor
        width: root.width - 2 * 16 * AppScale.widthFactor
        height: root.height

        AppSvg {
            id: leadingIcon
            image: root.leading
            anchors.verticalCenter: parent.verticalCenter
            visible: path.length > 0
        }
        WBox { gap: 16; visible: leadingIcon.visible }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - (leadingIcon.visible ? leadingIcon.width + 16 * AppScale.widthFactor : 0)
                   - (trailingIcon.visible ? trailingIcon.width + 8 * AppScale.widthFactor : 0)
            spacing: 4 * AppScale.heightFactor
            AppText {
                Accessible.ignored: true
                width: parent.width
                text: root.title
                textStyle: MainScreenTextStyles.listTileTitleTextStyle
                maximumLineCount: 1
                wrapMode: Text.NoWrap
            }
            AppText {
                width: parent.width
                visible: root.subtitle.length > 0
                text: root.subtitle
                textStyle: MainScreenTextStyles.listSubTileTitleTextStyle
                maximumLineCount: 1
                wrapMode: Text.NoWrap
            }
        }
    }
    AppSvg {
        id: trailingIcon
        image: root.trailing
        visible: path.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 16 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
    }
    AppTapArea {
        accessibleName: root.title
        accessibleLines: [root.subtitle]
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

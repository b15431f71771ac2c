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

    implicitWidth: parent ? parent.width : AppScale.w(343)
    implicitHeight: AppScale.h(70)
    radius: AppScale.r(8)
    color: AppTheme.white

    Row {
        id: row
        x: AppScale.w(16)
        width: root.width - 2 * AppScale.w(16)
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
            width: row.width - (leadingIcon.visible ? leadingIcon.width + AppScale.w(16) : 0)
                   - (trailingIcon.visible ? trailingIcon.width + AppScale.w(8) : 0)
            spacing: AppScale.h(4)
            AppText {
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
        anchors.rightMargin: AppScale.w(16)
        anchors.verticalCenter: parent.verticalCenter
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

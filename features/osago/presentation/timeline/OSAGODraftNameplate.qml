import QtQuick
import Marlevo

// The grey plate with one step's summary: the title in capitals (unless `isTitleOnly`), the text
// and, for a plate that opens something, the forward arrow. Only such a plate reacts to taps.
Item {
    id: root
    property string title
    property string text
    property bool isTitleOnly: false
    property bool tappable: false
    signal tapped()

    implicitWidth: parent ? parent.width : AppScale.w(300)
    implicitHeight: box.height + AppScale.h(8)

    Rectangle {
        id: box
        width: parent.width
        height: column.implicitHeight + 2 * AppScale.h(12)
        radius: AppScale.r(8)
        color: AppTheme.pageBackground

        Column {
            id: column
            x: AppScale.w(12)
            y: AppScale.h(12)
            width: parent.width - 2 * AppScale.w(12)
            spacing: AppScale.h(4)
            AppText {
                objectName: "nameplateTitle"
                visible: !root.isTitleOnly
                width: parent.width
                text: root.title.toUpperCase()
                textStyle: OSAGOTextStyles.timelineNameplateTitleTextStyle
            }
            Item {
                width: parent.width
                height: Math.max(body.implicitHeight, arrow.height)
                AppText {
                    id: body
                    objectName: "nameplateText"
                    anchors.left: parent.left
                    anchors.right: arrow.visible ? arrow.left : parent.right
                    anchors.rightMargin: arrow.visible ? AppScale.w(8) : 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.text
                    textStyle: root.isTitleOnly ? OSAGOTextStyles.timelineNameplateTitleTextStyle
                                                : OSAGOTextStyles.timelineNameplateTextStyle
                }
                AppSvg {
                    id: arrow
                    objectName: "nameplateArrow"
                    visible: root.tappable
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    image: Assets.icForward
                    color: "#9E9E9F"
                }
            }
        }
        MouseArea {
            objectName: "nameplateArea"
            anchors.fill: parent
            enabled: root.tappable
            onClicked: root.tapped()
        }
    }
}

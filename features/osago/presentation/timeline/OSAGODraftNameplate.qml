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

    implicitWidth: parent ? parent.width : 300 * AppScale.widthFactor
    implicitHeight: box.height + 8 * AppScale.heightFactor

    Rectangle {
        id: box
        width: parent.width
        height: column.implicitHeight + 2 * 12 * AppScale.heightFactor
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.pageBackground

        Column {
            id: column
            x: 12 * AppScale.widthFactor
            y: 12 * AppScale.heightFactor
            width: parent.width - 2 * 12 * AppScale.widthFactor
            spacing: 4 * AppScale.heightFactor
            // Read by the plate's control: its name, or the caption of a caption-only plate.
            AppText {
                Accessible.ignored: true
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
                    Accessible.ignored: root.isTitleOnly
                    objectName: "nameplateText"
                    anchors.left: parent.left
                    anchors.right: arrow.visible ? arrow.left : parent.right
                    anchors.rightMargin: arrow.visible ? 8 * AppScale.widthFactor : 0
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
                    color: AppTheme.inactive
                }
            }
        }
        AppTapArea {
            // A caption-only step (the photos) is named by its caption: no title is shown there.
            accessibleName: root.isTitleOnly ? root.text : root.title
            accessibleLines: root.isTitleOnly ? [] : [root.text]
            objectName: "nameplateArea"
            anchors.fill: parent
            enabled: root.tappable
            onClicked: root.tapped()
        }
    }
}

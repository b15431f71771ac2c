import QtQuick
import Marlevo

// One program card: a light grey rounded panel, its border brand red when selected; the title with
// the information button, the subtitle in grey. The whole panel takes a tap.
Rectangle {
    id: root
    property string cardTitle
    property string cardSubtitle
    property bool selected: false
    signal tapped()
    signal info()

    implicitHeight: column.implicitHeight + 32 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.pageBackground
    border.width: 1 * AppScale.widthFactor
    border.color: root.selected ? AppTheme.brand : AppTheme.pageBackground

    AppTapArea {
        anchors.fill: parent
        accessibleName: root.cardTitle
        accessibleLines: [root.cardSubtitle]
        onClicked: root.tapped()
    }
    Column {
        id: column
        x: 16 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        spacing: 4 * AppScale.heightFactor
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, 24 * AppScale.heightFactor)
            AppText {
                id: title
                Accessible.ignored: true
                anchors.left: parent.left
                anchors.right: infoButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.cardTitle
                textStyle: AppTextStyle.body1Bold
            }
            AppSvg {
                id: infoButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                image: Assets.icInfo
                boxWidth: 24 * AppScale.widthFactor
                boxHeight: 24 * AppScale.heightFactor
                AppTapArea {
                    objectName: "programInfo"
                    anchors.fill: parent
                    anchors.margins: -8
                    accessibleName: qsTr("a11y.information")
                    onClicked: root.info()
                }
            }
        }
        AppText {
            width: parent.width
            text: root.cardSubtitle
            color: AppTheme.inactive
            wrapMode: Text.Wrap
        }
    }
}

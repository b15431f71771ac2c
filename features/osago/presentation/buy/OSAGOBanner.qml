import QtQuick
import Marlevo

// The picture at the top of the buy sheet with the title, the subtitle and the white close cross.
Item {
    id: root
    signal closeClicked()

    readonly property real cornerRadius: 16 * AppScale.radiusFactor
    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    // The picture's own proportions.
    implicitHeight: Math.round(width * 360 / 686)
    clip: true

    // Taller by one radius so only its top corners show rounded.
    RoundedImage {
        objectName: "bannerPicture"
        width: parent.width
        height: parent.height + root.cornerRadius
        source: Assets.productOsago.path
        radius: root.cornerRadius
        cover: true
    }
    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 4
        AppText {
            objectName: "bannerTitle"
            width: parent.width
            text: qsTr("osago_banner_title")
            textStyle: OSAGOTextStyles.bannerTitleTextStyle
        }
        AppText {
            objectName: "bannerSubtitle"
            width: parent.width
            text: qsTr("osago_banner_subtitle")
            textStyle: OSAGOTextStyles.bannerSubtitleTextStyle
        }
    }
    Item {
        objectName: "bannerClose"
        anchors.right: parent.right
        anchors.top: parent.top
        width: 48
        height: 48
        AppSvg {
            anchors.centerIn: parent
            image: Assets.icCrossClose
            color: AppTheme.white
            boxWidth: 24
            boxHeight: 24
        }
        AppTapArea {
            accessibleName: qsTr("a11y.close")
            anchors.fill: parent
            onClicked: root.closeClicked()
        }
    }
}

import QtQuick
import Marlevo

// The entry sheet of a product link: the banner, the tagline band, the body (and, for travel on a
// phone, the conditions card), then "abroad" and "in_russia" at the bottom. The buttons close the
// sheet with their choice; ProductWelcomeModal starts the draft and opens the step.
Item {
    id: root
    objectName: "ProductWelcomeModal"
    property var modal: null
    property string productType
    property bool travelTexts: false
    property bool showConditions: false

    function welcomeText(key: string): string { return root.travelTexts ? qsTr(key) : "" }

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    // As tall as the sheet may be; the frame caps it at the screen less the top inset.
    implicitHeight: 812 * AppScale.heightFactor

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
        radius: 16 * AppScale.radiusFactor
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: list.width

            Item {
                id: banner
                objectName: "welcomeBanner"
                width: parent.width
                height: Math.round(width * 360 / 686)
                clip: true
                RoundedImage {
                    width: parent.width
                    height: parent.height + 16 * AppScale.radiusFactor
                    source: Assets.productTravel.path
                    radius: 16 * AppScale.radiusFactor
                    cover: true
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 64
                    spacing: 4
                    AppText {
                        objectName: "welcomeTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.welcomeText("product_travel_welcome_title").toUpperCase()
                        textStyle: AppTextStyle.headline2Caps
                        color: AppTheme.white
                        maximumLineCount: 2
                    }
                    AppText {
                        objectName: "welcomeSubtitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.welcomeText("product_travel_welcome_subtitle")
                        textStyle: AppTextStyle.body2Regular
                        color: AppTheme.white
                        maximumLineCount: 2
                    }
                }
                Item {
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
                        onClicked: if (root.modal) root.modal.dismiss()
                    }
                }
            }
            Rectangle {
                id: band
                width: parent.width
                height: tagline.implicitHeight + 32
                color: AppTheme.pageBackground
                AppText {
                    id: tagline
                    objectName: "welcomeTagline"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    text: root.welcomeText("product_travel_welcome_tagline")
                    textStyle: AppTextStyle.body1Bold
                }
            }
            Column {
                id: body
                x: 16
                width: parent.width - 32
                topPadding: 16
                bottomPadding: 16
                spacing: 16
                AppText {
                    objectName: "welcomeText"
                    width: parent.width
                    text: root.welcomeText("product_travel_welcome_text")
                    textStyle: AppTextStyle.body2Regular
                }
                AppFileCard {
                    objectName: "conditionsCard"
                    visible: root.showConditions
                    width: parent.width
                    title: qsTr("insurance_conditions")
                    subtitle: "622 кб"
                    onClicked: ProductWelcomeModal.openConditions(root.productType)
                }
            }
            // The buttons sit at the bottom of a short sheet.
            Item {
                width: 1
                height: Math.max(0, list.height - banner.height - band.height - body.implicitHeight - buttons.implicitHeight)
            }
            Column {
                id: buttons
                x: 16
                width: parent.width - 32
                bottomPadding: 24
                spacing: 12
                AppLargeButton {
                    objectName: "abroadButton"
                    text: qsTr("abroad")
                    onClicked: if (root.modal) root.modal.close("abroad")
                }
                AppBorderButton {
                    objectName: "inRussiaButton"
                    width: parent.width
                    text: qsTr("in_russia")
                    onClicked: if (root.modal) root.modal.close("in_russia")
                }
            }
        }
    }
}

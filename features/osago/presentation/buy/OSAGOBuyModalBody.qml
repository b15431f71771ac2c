import QtQuick
import Marlevo

// The content of the buy sheet: the banner, the title band and, scrolling, the advantages, the
// documents note, the buy button and the consent line.
Item {
    id: root
    signal closeClicked()
    signal buyClicked()

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: banner.implicitHeight + titleBand.height + list.contentHeight

    OSAGOBanner {
        id: banner
        width: parent.width
        height: implicitHeight
        onCloseClicked: root.closeClicked()
    }
    Rectangle {
        id: titleBand
        anchors.top: banner.bottom
        width: parent.width
        height: title.implicitHeight + 32
        color: AppTheme.pageBackground
        AppText {
            id: title
            objectName: "modalTitle"
            x: 16
            y: 16
            width: parent.width - 32
            text: qsTr("osago_modal_title")
            textStyle: OSAGOTextStyles.modalTitleTextStyle
        }
    }
    Flickable {
        id: list
        anchors.top: titleBand.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            spacing: 16

            Repeater {
                model: ["osago_modal_advantage_1", "osago_modal_advantage_2", "osago_modal_advantage_3",
                        "osago_modal_advantage_4"]
                delegate: OSAGOAdvantageItem {
                    required property string modelData
                    width: column.width
                    text: qsTr(modelData)
                }
            }
            OSAGOWarningNameplate {
                width: column.width
            }
            AppLargeButton {
                objectName: "osagoBuyButton"
                buttonHeight: 54
                text: qsTr("osago_modal_button")
                onClicked: root.buyClicked()
            }
            AppText {
                objectName: "modalBottomText"
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("osago_modal_bottom_text")
                textStyle: OSAGOTextStyles.bottomTextStyle
            }
        }
    }
}

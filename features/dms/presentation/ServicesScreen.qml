import QtQuick
import Marlevo

// The bills in the answer's order: number, amount, the pay button and status for bills not paid;
// open, the clinic, the services with their prices, the total, the status and the bill's form.
ListView {
    id: root
    objectName: "ServicesScreen"
    required property ServiceLauncherViewModel viewModel
    model: root.viewModel.bills
    spacing: 12
    topMargin: 16
    bottomMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: ServiceExpansionTile {
        id: tile
        required property var modelData
        required property int index
        objectName: "bill_" + index
        x: 16
        width: ListView.view.width - 32
        title: modelData.title
        subtitle: Component {
            Column {
                spacing: 8
                AppText { text: tile.modelData.amount; textStyle: DMSStyleText.scoreSubtitleTextStyle }
                Item {
                    visible: tile.modelData.payable
                    width: parent.width
                    height: payButton.height
                    AppLargeButton {
                        id: payButton
                        objectName: "payButton"
                        fillWidth: false
                        width: 120 * AppScale.widthFactor
                        buttonHeight: 32
                        text: qsTr("pay")
                        enabled: !root.viewModel.paymentLinkWaiting
                        onClicked: root.viewModel.pay(tile.index)
                    }
                    AppText {
                        objectName: "billStatus"
                        anchors.left: payButton.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: tile.modelData.status
                        textStyle: DMSStyleText.scorePaymentDedlineTextStyle
                    }
                }
            }
        }
        AppText { width: parent.width; text: tile.modelData.hospName; textStyle: DMSStyleText.scoreTaglineTextStyle }
        Repeater {
            model: tile.modelData.services
            delegate: Item {
                required property var modelData
                width: tile.width - 32
                height: Math.max(serviceName.implicitHeight, servicePrice.implicitHeight) + 16
                AppText {
                    id: serviceName
                    width: parent.width * 0.65
                    text: modelData.name
                    textStyle: DMSStyleText.servNameTextStyle
                }
                AppText {
                    id: servicePrice
                    anchors.right: parent.right
                    horizontalAlignment: Text.AlignRight
                    text: modelData.price
                    textStyle: DMSStyleText.servPriceTextStyle
                }
            }
        }
        Item {
            width: tile.width - 32
            height: totalName.implicitHeight
            AppText { id: totalName; text: tile.modelData.total; textStyle: DMSStyleText.scoreTotalNameTextStyle }
            AppText { anchors.right: parent.right; text: tile.modelData.amount; textStyle: DMSStyleText.scoreTotalTextStyle }
        }
        AppText { width: tile.width - 32; text: tile.modelData.status; textStyle: DMSStyleText.scoreDateTextStyle }
        AppFileCard {
            objectName: "billDocument"
            width: tile.width - 32
            title: tile.modelData.documentTitle
            subtitle: tile.modelData.documentSubtitle
            Accessible.role: Accessible.Button
            Accessible.name: title
            onClicked: root.viewModel.openBillDocument(tile.index)
        }
    }
}

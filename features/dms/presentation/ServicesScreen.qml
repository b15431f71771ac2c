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
        required title
        required property int index
        required property string amount
        required property bool payable
        required property string status
        required property string hospName
        required property list<string> serviceNames
        required property list<string> servicePrices
        required property string total
        required property string documentTitle
        required property string documentSubtitle
        objectName: "bill_" + index
        x: 16
        width: ListView.view.width - 32
        subtitle: Component {
            Column {
                spacing: 8
                AppText { text: tile.amount; textStyle: DMSStyleText.scoreSubtitleTextStyle }
                Item {
                    visible: tile.payable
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
                        text: tile.status
                        textStyle: DMSStyleText.scorePaymentDedlineTextStyle
                    }
                }
            }
        }
        AppText { width: parent.width; text: tile.hospName; textStyle: DMSStyleText.scoreTaglineTextStyle }
        Repeater {
            model: tile.serviceNames.length
            delegate: Item {
                id: service
                required property int index
                width: tile.width - 32
                height: Math.max(serviceName.implicitHeight, servicePrice.implicitHeight) + 16
                AppText {
                    id: serviceName
                    width: parent.width * 0.65
                    text: tile.serviceNames[service.index]
                    textStyle: DMSStyleText.servNameTextStyle
                }
                AppText {
                    id: servicePrice
                    anchors.right: parent.right
                    horizontalAlignment: Text.AlignRight
                    text: tile.servicePrices[service.index]
                    textStyle: DMSStyleText.servPriceTextStyle
                }
            }
        }
        Item {
            width: tile.width - 32
            height: totalName.implicitHeight
            AppText { id: totalName; text: tile.total; textStyle: DMSStyleText.scoreTotalNameTextStyle }
            AppText { anchors.right: parent.right; text: tile.amount; textStyle: DMSStyleText.scoreTotalTextStyle }
        }
        AppText { width: tile.width - 32; text: tile.status; textStyle: DMSStyleText.scoreDateTextStyle }
        AppFileCard {
            objectName: "billDocument"
            width: tile.width - 32
            title: tile.documentTitle
            subtitle: tile.documentSubtitle
            onClicked: root.viewModel.openBillDocument(tile.index)
        }
    }
}

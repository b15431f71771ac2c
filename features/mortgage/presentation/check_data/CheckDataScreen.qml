import QtQuick
import Marlevo

// The check of data: the numbered lines (each opens the step that edits it), the delete-draft row,
// the payment footer and the consent note. The footer follows the contract calculation: the
// calculate button, a spinner while it runs, "calculate again" after a failure, then the method,
// the total and one pay button per calculated contract ("paid" once paid).
Item {
    id: screen
    objectName: "CheckDataScreen"
    required property CheckDataPage page
    property RoutePage routePage: null

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: flick
        objectName: "checkDataForm"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            y: 16
            width: flick.width - 32 * AppScale.widthFactor
            spacing: 16 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("check_the_data").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            Column {
                width: parent.width
                Repeater {
                    model: screen.page.lines
                    delegate: CheckDataLineCard {
                        width: parent ? parent.width : 0
                        onTapped: (index) => screen.page.tapLine(index)
                    }
                }
            }
            Item {
                objectName: "removeDraftRow"
                width: parent.width
                height: removeText.implicitHeight + 16 * AppScale.heightFactor
                AppSvg {
                    id: basket
                    anchors.verticalCenter: parent.verticalCenter
                    image: Assets.icBasket
                    color: AppTheme.brand
                }
                AppText {
                    Accessible.ignored: true
                    id: removeText
                    anchors.left: basket.right
                    anchors.leftMargin: 8 * AppScale.widthFactor
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("remove_draft_text")
                    textStyle: AppTextStyle.body2Regular
                    color: AppTheme.brand
                }
                AppTapArea {
                    accessibleName: qsTr("remove_draft_text")
                    anchors.fill: parent
                    onClicked: MortgageDraftActions.showDeleteDraftDialog(bar.router)
                }
            }

            AppLargeButton {
                objectName: "calculateButton"
                width: parent.width
                visible: screen.page.footer === CheckDataPage.Calculate || screen.page.footer === CheckDataPage.CalculateAgain
                text: screen.page.footer === CheckDataPage.CalculateAgain ? qsTr("calculate_again") : qsTr("theme_calculate_cost")
                onClicked: screen.page.calculate()
            }
            AppProgressIndicator {
                objectName: "calculationBusy"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: screen.page.footer === CheckDataPage.Waiting || screen.page.paying
            }
            Column {
                objectName: "paymentFooter"
                width: parent.width
                spacing: 12 * AppScale.heightFactor
                visible: screen.page.footer === CheckDataPage.Ready

                AppText {
                    width: parent.width
                    text: qsTr("osago_method_payment").toUpperCase()
                    textStyle: AppTextStyle.body3Caps
                    color: AppTheme.lineDark
                }
                AppSelectPayment {
                    objectName: "selectPayment"
                    width: parent.width
                    paymentType: screen.page.paymentType
                    onClicked: screen.page.openPaymentPicker()
                }
                Item {
                    width: parent.width
                    height: Math.max(totalLabel.implicitHeight, totalValue.implicitHeight, totalErrorText.implicitHeight)
                    AppText {
                        id: totalLabel
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("mortgage_total_cost")
                        textStyle: AppTextStyle.body2Bold
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: screen.page.totalError.length === 0
                        AppText {
                            id: totalValue
                            objectName: "totalValue"
                            text: screen.page.total
                            textStyle: AppTextStyle.headline4Medium
                        }
                        AppSvg {
                            anchors.verticalCenter: parent.verticalCenter
                            image: Assets.icRub
                            color: AppTheme.black
                        }
                    }
                    // A sum that cannot be read is never shown as a number.
                    AppText {
                        id: totalErrorText
                        objectName: "totalError"
                        anchors.left: totalLabel.right
                        anchors.leftMargin: 8 * AppScale.widthFactor
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: screen.page.totalError.length > 0
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.Wrap
                        text: screen.page.totalError
                        textStyle: AppTextStyle.body2Regular
                        color: AppTheme.error
                    }
                }
                AppLargeButton {
                    objectName: "payPropertyButton"
                    width: parent.width
                    visible: screen.page.hasPropertyPrice
                    enabled: !screen.page.propertyPaid && !screen.page.paying
                    text: screen.page.propertyPaid ? qsTr("mortgage_contract_paid") : qsTr("mortgage_pay_property")
                    onClicked: screen.page.pay(CheckDataPage.Property)
                }
                AppLargeButton {
                    objectName: "payHealthButton"
                    width: parent.width
                    visible: screen.page.hasHealthPrice
                    enabled: !screen.page.healthPaid && !screen.page.paying
                    text: screen.page.healthPaid ? qsTr("mortgage_contract_paid") : qsTr("mortgage_pay_health")
                    onClicked: screen.page.pay(CheckDataPage.Health)
                }
            }
            Item {
                objectName: "prolongConfirm"
                width: parent.width
                height: consent.implicitHeight
                AppText {
                    id: consent
                    width: parent.width
                    textFormat: Text.StyledText
                    text: qsTr("prolong_confirm.text") + " <u>" + qsTr("prolong_confirm.link") + "</u>"
                    textStyle: AppTextStyle.body3Regular
                    color: AppTheme.lineDark
                    wrapMode: Text.Wrap
                }
                AppTapArea {
                    accessibleName: qsTr("prolong_confirm.link")
                    anchors.fill: parent
                    onClicked: screen.page.openAgreement()
                }
            }
        }
    }
}

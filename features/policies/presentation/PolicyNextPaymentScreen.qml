import QtQuick
import Marlevo

// The next instalment of a policy: the policy, the payment method, the sum and the pay button
// (a progress on it while the payment link is asked for). Every decision is the view model's.
Item {
    id: screen
    objectName: "PolicyNextPaymentScreen"

    required property PolicyNextPaymentViewModel viewModel
    property RoutePage routePage: null
    readonly property policyNextPaymentView view: viewModel.view

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    PageAppBar {
        id: bar
        width: parent.width
        title: qsTr("payment")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: list
        objectName: "nextPaymentList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            width: list.width

            Rectangle {
                objectName: "policySummary"
                x: 16 * AppScale.widthFactor
                width: parent.width - 2 * 16 * AppScale.widthFactor
                height: summary.implicitHeight + 32 * AppScale.heightFactor
                radius: 12 * AppScale.radiusFactor
                color: AppTheme.white
                Column {
                    id: summary
                    x: 16 * AppScale.widthFactor
                    y: 16 * AppScale.heightFactor
                    width: parent.width - 2 * 16 * AppScale.widthFactor
                    spacing: 4 * AppScale.heightFactor
                    AppText {
                        objectName: "policyTitle"
                        width: parent.width
                        text: screen.viewModel.policyTitle
                        textStyle: AppTextStyle.body1Bold
                    }
                    AppText {
                        width: parent.width
                        visible: text.length > 0
                        text: screen.viewModel.policyNumber
                        textStyle: AppTextStyle.body2Regular
                        color: AppTheme.lineDark
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: section.implicitHeight
                color: AppTheme.white
                Column {
                    id: section
                    x: 16 * AppScale.widthFactor
                    width: parent.width - 2 * 16 * AppScale.widthFactor
                    topPadding: 32 * AppScale.heightFactor
                    bottomPadding: 32 * AppScale.heightFactor
                    spacing: 16 * AppScale.heightFactor

                    AppText {
                        width: parent.width
                        text: qsTr("payment_method")
                        textStyle: AppTextStyle.headline4Medium
                    }
                    AppSelectPayment {
                        objectName: "paymentMethod"
                        width: parent.width
                        paymentType: screen.view.paymentType
                        onClicked: screen.viewModel.openMethodPicker()
                    }
                    AppDivider {
                        width: parent.width
                    }
                    Item {
                        objectName: "total"
                        width: parent.width
                        height: Math.max(totalLabel.implicitHeight, totalValue.implicitHeight)
                        AppText {
                            id: totalLabel
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - totalValue.implicitWidth - rub.width - 16
                            text: qsTr("to_pay")
                            textStyle: AppTextStyle.body1Regular
                        }
                        AppText {
                            id: totalValue
                            objectName: "totalValue"
                            anchors.right: rub.left
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: screen.viewModel.paymentSum
                            textStyle: AppTextStyle.headline3Medium
                            wrapMode: Text.NoWrap
                        }
                        AppSvg {
                            id: rub
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            image: Assets.icRub
                        }
                    }
                    Item {
                        width: parent.width
                        height: payButton.height
                        AppLargeButton {
                            id: payButton
                            objectName: "payButton"
                            text: screen.view.waiting ? "" : screen.view.methodText
                            Accessible.name: screen.view.methodText
                            onClicked: screen.viewModel.pay()
                        }
                        AppCircleProgressIndicator {
                            objectName: "payProgress"
                            anchors.centerIn: payButton
                            visible: screen.view.waiting
                            color: AppTheme.white
                        }
                    }
                    AppText {
                        objectName: "agreement"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.StyledText
                        text: qsTr("next_payment_agreement.text") + " <u>" + qsTr("next_payment_agreement.link") + "</u>"
                        textStyle: AppTextStyle.body3Regular
                        color: AppTheme.lineDark
                        AppTapArea {
                            accessibleName: qsTr("next_payment_agreement.link")
                            accessibleRole: Accessible.Link
                            anchors.fill: parent
                            onClicked: screen.viewModel.openAgreement()
                        }
                    }
                }
            }
        }
    }
}

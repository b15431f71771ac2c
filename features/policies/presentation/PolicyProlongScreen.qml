import QtQuick
import Marlevo

// The prolongation of a policy: the new contract as the back office calculated it, a progress
// while it still calculates, then the payment method, the total and the pay button. Every
// decision is the view model's.
Item {
    id: screen
    objectName: "PolicyProlongScreen"

    required property PolicyProlongViewModel viewModel
    property RoutePage routePage: null
    readonly property policyProlongView view: viewModel.view

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    PageAppBar {
        id: bar
        width: parent.width
        title: screen.viewModel.title
        backgroundColor: AppTheme.white
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        objectName: "pageProgress"
        anchors.centerIn: parent
        visible: screen.view.fullPageProgress
    }

    Flickable {
        id: list
        objectName: "prolongList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !screen.view.fullPageProgress
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: list.width - 2 * 16 * AppScale.widthFactor
            topPadding: 8 * AppScale.heightFactor
            bottomPadding: 32 * AppScale.heightFactor
            spacing: 8 * AppScale.heightFactor

            Repeater {
                objectName: "prolongRows"
                model: screen.viewModel.rows
                delegate: ProlongRowItem {}
            }

            Item {
                visible: screen.view.gap
                width: 1
                height: 16 * AppScale.heightFactor
            }

            Item {
                objectName: "repeatProgress"
                visible: screen.view.progress
                width: parent.width
                height: repeatIndicator.height + 32 * AppScale.heightFactor
                AppProgressIndicator {
                    id: repeatIndicator
                    anchors.centerIn: parent
                }
            }

            AppLargeButton {
                objectName: "retryButton"
                visible: screen.view.retry
                text: qsTr("retry")
                onClicked: screen.viewModel.retry()
            }

            Column {
                objectName: "paymentBlock"
                visible: screen.view.paymentBlock
                width: parent.width
                spacing: 16 * AppScale.heightFactor

                AppText {
                    width: parent.width
                    text: qsTr("payment_method").toUpperCase()
                    textStyle: AppTextStyle.headline4Medium
                }

                Item {
                    objectName: "methodField"
                    width: parent.width
                    height: 56 * AppScale.heightFactor
                    Rectangle {
                        anchors.fill: parent
                        radius: 8 * AppScale.radiusFactor
                        color: "transparent"
                        border.width: 1
                        border.color: AppTheme.lineLight
                    }
                    AppText {
                        Accessible.ignored: true
                        id: hint
                        x: 48 * AppScale.widthFactor
                        y: 6 * AppScale.heightFactor
                        text: qsTr("payment_method")
                        textStyle: AppTextStyle.body3Regular
                        color: AppTheme.lineDark
                    }
                    AppSvg {
                        id: methodIcon
                        objectName: "methodIcon"
                        x: 12 * AppScale.widthFactor
                        anchors.verticalCenter: parent.verticalCenter
                        image: screen.view.methodIcon
                        boxWidth: 24 * AppScale.widthFactor
                    }
                    AppText {
                        objectName: "methodName"
                        anchors.left: hint.left
                        anchors.right: dropdown.left
                        anchors.rightMargin: 8
                        anchors.top: hint.bottom
                        anchors.topMargin: 2
                        text: screen.view.methodName
                        textStyle: AppTextStyle.body2Regular
                        maximumLineCount: 1
                        wrapMode: Text.NoWrap
                    }
                    AppSvg {
                        id: dropdown
                        anchors.right: parent.right
                        anchors.rightMargin: 12 * AppScale.widthFactor
                        anchors.verticalCenter: parent.verticalCenter
                        image: Assets.icDropdown
                    }
                    AppTapArea {
                        accessibleName: qsTr("payment_method")
                        anchors.fill: parent
                        onClicked: screen.viewModel.openMethodPicker()
                    }
                }

                Item {
                    objectName: "total"
                    width: parent.width
                    height: Math.max(totalLabel.implicitHeight, totalValue.implicitHeight)
                    AppText {
                        id: totalLabel
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - totalValue.implicitWidth - rub.width - 16
                        text: qsTr("the_total_cost").toUpperCase()
                        textStyle: AppTextStyle.body1Regular
                    }
                    AppText {
                        id: totalValue
                        objectName: "totalValue"
                        anchors.right: rub.left
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.view.premiumSum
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

                AppLargeButton {
                    objectName: "payButton"
                    text: screen.view.buttonText
                    onClicked: screen.viewModel.pay()
                }

                AppBorderButton {
                    objectName: "makeChangesButton"
                    visible: screen.view.makeChanges
                    width: parent.width
                    text: qsTr("make_changes")
                    onClicked: screen.viewModel.makeChanges()
                }

                AppText {
                    objectName: "consent"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.StyledText
                    text: qsTr("prolong_confirm.text") + " <u>" + qsTr("prolong_confirm.link") + "</u>"
                    textStyle: AppTextStyle.body3Regular
                    color: AppTheme.lineDark
                    AppTapArea {
                        accessibleName: qsTr("prolong_confirm.link")
                        accessibleRole: Accessible.Link
                        anchors.fill: parent
                        onClicked: screen.viewModel.openConsent()
                    }
                }
            }
        }
    }
}

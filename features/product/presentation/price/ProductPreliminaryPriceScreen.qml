import QtQuick
import Marlevo

// The checkout page of a travel draft: the timeline of its steps, the remove row and the one
// action that fits the purchase's progress. Every decision is the view model's.
Item {
    id: screen
    objectName: "ProductPreliminaryPriceScreen"

    required property ProductPreliminaryPriceViewModel viewModel
    property RoutePage routePage: null
    readonly property productPriceView view: viewModel.view

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    ProductAppBar {
        id: bar
        width: parent.width
        drafts: screen.viewModel.drafts
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        objectName: "pageProgress"
        anchors.centerIn: parent
        visible: screen.view.fullPageProgress
    }

    Flickable {
        id: list
        objectName: "priceList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !screen.view.fullPageProgress
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentHeightChanged: if (screen.followEnd) screen.scrollToEnd()
        onMovementStarted: screen.followEnd = false

        NumberAnimation on contentY {
            id: toEnd
            running: false
            duration: 200
            easing.type: Easing.Linear
            onFinished: screen.followEnd = false
        }

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: list.width - 2 * 16 * AppScale.widthFactor
            topPadding: 16 * AppScale.heightFactor
            bottomPadding: 16 * AppScale.heightFactor
            spacing: 16 * AppScale.heightFactor

            AppText {
                objectName: "checkTheData"
                visible: screen.view.checkTheData
                width: parent.width
                text: qsTr("check_the_data").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }

            ProductTimelineList {
                objectName: "timeline"
                width: parent.width
                model: screen.viewModel.items
                onCardTapped: (item, card) => screen.viewModel.tapCard(item, card)
            }

            Item {
                objectName: "removeDraft"
                width: removeRow.implicitWidth
                height: removeRow.implicitHeight
                Row {
                    id: removeRow
                    spacing: 8 * AppScale.widthFactor
                    AppSvg {
                        anchors.verticalCenter: parent.verticalCenter
                        image: Assets.icBasket
                        color: AppTheme.brand
                    }
                    AppText {
                        Accessible.ignored: true
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("remove_draft_text")
                        textStyle: AppTextStyle.body2Bold
                        color: AppTheme.brand
                        wrapMode: Text.NoWrap
                    }
                }
                AppTapArea {
                    accessibleName: qsTr("remove_draft_text")
                    anchors.fill: parent
                    onClicked: screen.viewModel.removeDraft()
                }
            }

            Item {
                objectName: "actionsProgress"
                visible: screen.view.progress
                width: parent.width
                height: progress.height + 48 * AppScale.heightFactor
                AppProgressIndicator {
                    id: progress
                    y: 32 * AppScale.heightFactor
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }

            Column {
                objectName: "actions"
                visible: !screen.view.progress
                width: parent.width
                spacing: 16 * AppScale.heightFactor

                Item {
                    visible: screen.view.gap
                    width: 1
                    height: 26 * AppScale.heightFactor
                }
                ProductSelectPayment {
                    objectName: "paymentMethod"
                    visible: screen.view.selectPayment
                    width: parent.width
                    paymentType: screen.view.paymentType
                    onClicked: screen.viewModel.openPaymentPicker()
                }
                Item {
                    objectName: "total"
                    visible: screen.view.total
                    width: parent.width
                    height: Math.max(totalLabel.implicitHeight, totalValue.implicitHeight)
                    AppText {
                        id: totalLabel
                        objectName: "totalLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - totalValue.implicitWidth - rub.width - 16
                        text: screen.view.totalLabel
                        textStyle: AppTextStyle.body1Regular
                    }
                    AppText {
                        id: totalValue
                        objectName: "totalValue"
                        anchors.right: rub.left
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.view.totalValue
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
                    objectName: "designButton"
                    visible: screen.view.preliminaryPrice
                    text: qsTr("design")
                    onClicked: screen.viewModel.proceed()
                }
                Column {
                    objectName: "calculateCost"
                    visible: screen.view.calculateCost
                    width: parent.width
                    spacing: 16 * AppScale.heightFactor
                    AppLargeButton {
                        objectName: "calculateButton"
                        text: qsTr("theme_calculate_cost")
                        onClicked: screen.viewModel.calculate()
                    }
                    AppText {
                        objectName: "agreement"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.StyledText
                        text: qsTr("product_confirm.first_text") + " <u>" + qsTr("product_confirm.link") + "</u> "
                              + qsTr("product_confirm.second_text") + " "
                        textStyle: AppTextStyle.body3Regular
                        color: AppTheme.lineDark
                        AppTapArea {
                            accessibleName: qsTr("product_confirm.link")
                            accessibleRole: Accessible.Link
                            anchors.fill: parent
                            onClicked: screen.viewModel.openAgreement()
                        }
                    }
                }
                AppLargeButton {
                    objectName: "paymentButton"
                    visible: screen.view.payment
                    text: screen.view.paymentButtonText
                    onClicked: screen.viewModel.proceed()
                }
                Item {
                    visible: screen.view.applicationProcess
                    width: parent.width
                    height: applicationButton.height + 24 * AppScale.heightFactor
                    AppLargeButton {
                        id: applicationButton
                        objectName: "applicationButton"
                        y: 24 * AppScale.heightFactor
                        text: qsTr("submit_an_application")
                        onClicked: screen.viewModel.submitApplication()
                    }
                }
            }
        }
    }

    // After each finished request the page shows its end, following it while the answer's items
    // are laid out (the column grows a frame later), until the scroll ends or the customer scrolls.
    property bool followEnd: false
    function scrollToEnd() {
        const end = Math.max(0, list.contentHeight - list.height)
        if (end <= list.contentY) return
        toEnd.from = list.contentY
        toEnd.to = end
        toEnd.restart()
    }
    Connections {
        target: screen.viewModel
        function onScrollToEndRequested() {
            screen.followEnd = true
            screen.scrollToEnd()
        }
    }
}

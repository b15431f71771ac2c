import QtQuick
import Marlevo

// A policy's details: its card, the notice that offers the prolongation or the next payment,
// the document, the information rows and the way to the insured-event report. The decisions
// are the model's; leaving the page reloads the home policies.
Rectangle {
    id: screen
    objectName: "PolicyDetailScreen"
    required property PolicyDetailModel model
    color: AppTheme.pageBackground

    focus: true
    Keys.onBackPressed: (event) => { screen.model.back(); event.accepted = true }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("policy")
        backArrow: true
        // The model closes the page itself, after starting the reload of the home policies.
        canGoBack: true
        implyLeading: false
        onBackClicked: screen.model.back()
    }

    Flickable {
        id: page
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 32 * AppScale.heightFactor
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16 * AppScale.widthFactor
            y: 16 * AppScale.heightFactor
            width: page.width - 32 * AppScale.widthFactor

            PoliciesItem {
                width: parent.width
                card: screen.model.card
            }
            Column {
                objectName: "policyNotice"
                width: parent.width
                visible: screen.model.showsNotice
                topPadding: 16 * AppScale.heightFactor
                bottomPadding: 20 * AppScale.heightFactor
                spacing: 16 * AppScale.heightFactor

                Row {
                    width: parent.width
                    spacing: 12 * AppScale.widthFactor
                    AppSvg {
                        id: ring
                        image: Assets.icSampleRing
                    }
                    AppText {
                        objectName: "noticeText"
                        width: parent.width - ring.width - parent.spacing
                        text: screen.model.noticeText
                        textFormat: Text.PlainText
                        textStyle: AppTextStyle.body1Regular
                    }
                }
                AppLargeButton {
                    id: noticeButton
                    objectName: "noticeButton"
                    text: screen.model.noticeButtonText
                    contentItem: Item {
                        implicitHeight: 24 * AppScale.heightFactor
                        AppText {
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            visible: !screen.model.noticeWaiting
                            text: noticeButton.text
                            textStyle: AppTextStyle.body1Bold
                            color: AppTheme.white
                        }
                        AppCircleProgressIndicator {
                            objectName: "noticeSpinner"
                            anchors.centerIn: parent
                            visible: screen.model.noticeWaiting
                            color: AppTheme.white
                            size: 24 * AppScale.widthFactor
                        }
                    }
                    onClicked: screen.model.noticeAction()
                }
            }
            Item {
                width: parent.width
                height: 16 * AppScale.heightFactor
                visible: !screen.model.showsNotice
            }
            Rectangle {
                width: parent.width
                height: panel.implicitHeight + 32 * AppScale.heightFactor
                radius: 12 * AppScale.radiusFactor
                color: AppTheme.white

                Column {
                    id: panel
                    x: 16 * AppScale.widthFactor
                    y: 16 * AppScale.heightFactor
                    width: parent.width - 32 * AppScale.widthFactor

                    Column {
                        objectName: "policyDocuments"
                        width: parent.width
                        visible: screen.model.showsDocuments
                        spacing: 12 * AppScale.heightFactor
                        AppText {
                            text: qsTr("documents")
                            textStyle: AppTextStyle.headline4Medium
                        }
                        AppFileCard {
                            objectName: "policyDocumentCard"
                            width: parent.width
                            title: qsTr("policy")
                            onClicked: screen.model.openDocument()
                        }
                    }
                    Item {
                        width: parent.width
                        height: 32 * AppScale.heightFactor
                        visible: screen.model.showsDocumentGap
                    }
                    AppText {
                        objectName: "informationHeading"
                        text: qsTr("information")
                        textStyle: AppTextStyle.headline4Medium
                        bottomPadding: 8 * AppScale.heightFactor
                    }
                    Repeater {
                        model: screen.model.rows
                        delegate: PolicyTextBox {}
                    }
                    Item { width: 1; height: 42 * AppScale.heightFactor }
                    AppLargeButton {
                        objectName: "reportButton"
                        text: qsTr("report_an_insured_event")
                        onClicked: screen.model.report()
                    }
                }
            }
        }
    }
}

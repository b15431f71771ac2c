import QtQuick
import Marlevo

// The policyholder's health questionnaire: the spinner while the questions load or the
// pre-calculation runs, then the questions as yes/no cards and "further". A failure shows above
// the button, which then tries again.
Item {
    id: screen
    objectName: "PolicyholderFormScreen"
    required property PolicyholderFormPage page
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

    AppProgressIndicator {
        objectName: "policyholderBusy"
        anchors.centerIn: parent
        visible: screen.page.busy || screen.page.loading
    }

    Flickable {
        id: flick
        objectName: "policyholderForm"
        visible: !screen.page.busy && !screen.page.loading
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
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("policyholder_form.title").toUpperCase()
                textStyle: AppTextStyle.body1Bold
                wrapMode: Text.WordWrap
            }
            AppText {
                width: parent.width
                text: qsTr("policyholder_form.subtitle")
                textStyle: AppTextStyle.body2Regular
                wrapMode: Text.WordWrap
            }
            Rectangle {
                objectName: "policyholderInfo"
                width: parent.width
                height: info.implicitHeight + 24
                radius: 12
                color: Qt.rgba(AppTheme.brand.r, AppTheme.brand.g, AppTheme.brand.b, 0.08)
                Row {
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    AppSvg {
                        id: infoIcon
                        image: Assets.icInfo
                        color: AppTheme.brand
                    }
                    AppText {
                        id: info
                        width: parent.width - infoIcon.width - 8
                        text: qsTr("policyholder_form.info")
                        textStyle: AppTextStyle.body2Regular
                        wrapMode: Text.WordWrap
                    }
                }
            }
            Repeater {
                model: screen.page.rows
                // The cards answer to the page, handed to each as it is made.
                onItemAdded: (index, item) => item.page = screen.page
                delegate: CheckedCard {
                    id: card
                    required property string questionId
                    property PolicyholderFormPage page: null
                    objectName: "questionCard"
                    onAnsweredYes: if (card.page) card.page.answer(card.questionId, true)
                    onAnsweredNo: if (card.page) card.page.answer(card.questionId, false)
                }
            }
            AppText {
                width: parent.width
                text: qsTr("policyholder_form.agreement")
                textStyle: AppTextStyle.body2Regular
                color: AppTheme.inactive
                wrapMode: Text.WordWrap
            }
            AppNameplateWarning {
                objectName: "policyholderError"
                width: parent.width
                visible: screen.page.error.length > 0
                text: screen.page.error
            }
            AppLargeButton {
                objectName: "policyholderFurther"
                width: parent.width
                text: screen.page.error.length > 0 ? qsTr("retry") : qsTr("further")
                onClicked: screen.page.further()
            }
        }
    }
}

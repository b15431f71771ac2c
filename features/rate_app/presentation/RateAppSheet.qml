import QtQuick
import Marlevo

// The rating sheet: five stars; a low rating turns into a short review form, a sent review into
// the thanks. Closed by its close icon only.
Item {
    id: sheet
    objectName: "RateAppSheet"
    required property RateAppSheetModel model
    property var modal: null

    implicitWidth: 375 * AppScale.widthFactor
    implicitHeight: content.implicitHeight + 32

    Column {
        id: content
        x: 16
        width: sheet.width - 32
        spacing: 16

        // Progress while the review is sent.
        Item {
            width: parent.width
            height: spinner.height + 128
            visible: sheet.model.face === RateAppSheetModel.Progress
            AppProgressIndicator { id: spinner; anchors.centerIn: parent }
        }

        Column {
            objectName: "rateStars"
            width: parent.width
            spacing: 16
            visible: sheet.model.face === RateAppSheetModel.Stars
            AppText {
                width: parent.width
                text: qsTr("rate_app")
                textStyle: AppTextStyle.headline4Medium
                horizontalAlignment: Text.AlignHCenter
            }
            AppText {
                width: parent.width
                text: qsTr("rate_app_text")
                horizontalAlignment: Text.AlignHCenter
            }
            Row {
                id: stars
                width: parent.width
                Repeater {
                    model: 5
                    RateAppStar {
                        required property int index
                        width: parent ? parent.width / 5 : 0
                        stars: index + 1
                    }
                    onItemAdded: (index, item) => {
                        const s = item as RateAppStar
                        if (s) s.rated.connect((n) => sheet.model.rate(n))
                    }
                }
            }
        }

        Column {
            objectName: "rateReview"
            width: parent.width
            spacing: 16
            visible: sheet.model.face === RateAppSheetModel.Review
            AppText {
                width: parent.width
                text: qsTr("help_us_become_better")
                textStyle: AppTextStyle.headline4Medium
            }
            AppTextField {
                objectName: "reviewEmailField"
                width: parent.width
                label: qsTr("user_email") + " (" + qsTr("send_a_reply") + ")"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                validatorKind: AppValidators.EmailValidator
                onEdited: (value) => sheet.model.setEmail(value)
            }
            AppTextField {
                objectName: "reviewCommentField"
                width: parent.width
                label: qsTr("comment")
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => sheet.model.setComment(value)
            }
            AppLargeButton {
                objectName: "reviewSendButton"
                width: parent.width
                text: qsTr("send")
                enabled: sheet.model.canSend
                onClicked: sheet.model.send()
            }
        }

        Column {
            objectName: "rateComplete"
            width: parent.width
            spacing: 16
            visible: sheet.model.face === RateAppSheetModel.Complete
            AppText {
                width: parent.width
                text: qsTr("review_sent")
                textStyle: AppTextStyle.headline4Medium
                horizontalAlignment: Text.AlignHCenter
            }
            AppText {
                width: parent.width
                text: qsTr("review_sent_text")
                horizontalAlignment: Text.AlignHCenter
            }
            AppSvg {
                width: parent.width
                height: 180
                boxWidth: parent.width
                boxHeight: 180
                image: Assets.bgRateAppSuccess
            }
        }
    }
}

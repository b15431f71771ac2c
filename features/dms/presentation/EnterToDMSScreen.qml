import QtQuick
import Marlevo

// The cabinet login: policy number (masked, grouped as typed) and birth date. The page shows the
// form, the spinner while the login runs, or nothing once it is done; the glue in C++ decides
// which and reacts to the login's outcome.
Rectangle {
    id: screen
    objectName: "EnterToDMSScreen"
    property RoutePage routePage
    required property EnterToDmsViewModel viewModel
    required property DmsAuthGlobalCubit session
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("enter_to_dms")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.viewModel.face === EnterToDmsViewModel.Loading
    }

    Flickable {
        id: body
        objectName: "enterToDmsForm"
        visible: screen.viewModel.face === EnterToDmsViewModel.Form
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            y: 16
            width: body.width - 32
            AppText {
                width: parent.width
                text: qsTr("enter")
                textStyle: DMSStyleText.mainTitleTextStyle
            }
            Item { width: 1; height: 10 }
            AppText {
                width: parent.width
                text: qsTr("dms_enter_birthday_and_policy")
                textStyle: DMSStyleText.mainSubtitleTextStyle
            }
            Item { width: 1; height: 20 }
            MaskTextFormField {
                id: policyField
                objectName: "policyField"
                width: parent.width
                label: qsTr("health_number_policy") + " *"
                inputMethodHints: Qt.ImhDigitsOnly
                mask: "xxxxxx-xxx-xxxxxx-x"
                highlightedTerms: ["X", "-X"]
                validatorKind: AppValidators.DmsPolicyNumberValidator
                onEdited: function (value) {
                    const grouped = AppUtils.dmsMask(value)
                    if (grouped !== value) {
                        policyField.text = grouped
                        policyField.input.cursorPosition = grouped.length
                    }
                }
            }
            Item { width: 1; height: 20 }
            AppTextField {
                id: birthdayField
                objectName: "birthdayField"
                width: parent.width
                label: qsTr("date_of_birth") + " *"
                inputMethodHints: Qt.ImhDigitsOnly
                formatters: [AppFormatters.BirthDateFormatter]
                validatorKind: AppValidators.DateOfBirthValidator
            }
            Item { width: 1; height: 50 }
            AppLargeButton {
                objectName: "comeInButton"
                width: parent.width
                buttonHeight: 54
                text: qsTr("come_in")
                onClicked: {
                    const okPolicy = policyField.validate()
                    const okBirthday = birthdayField.validate()
                    screen.viewModel.comeIn(policyField.text, birthdayField.text, okPolicy && okBirthday)
                }
            }
            Item { width: 1; height: 18 }
            AppPersonalDataLabel { width: parent.width }
        }
    }
}

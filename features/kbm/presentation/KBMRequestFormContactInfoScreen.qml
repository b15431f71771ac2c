import QtQuick
import Marlevo

// The contact step: the e-mail the answer goes to, "submit_an_application" and the consent the
// submit gives. The request is sent here; an accepted send opens the success page, a refused one
// is shown in a banner and the form stays as it is.
Rectangle {
    id: screen
    objectName: "KBMRequestFormContactInfoScreen"
    property RoutePage routePage: null
    required property KBMRequestFormContactInfo form
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.white

    KBMFormAppBar {
        id: appBar
        router: screen.router
    }

    Flickable {
        id: page
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16 * AppScale.widthFactor
            width: page.width - 32 * AppScale.widthFactor
            topPadding: 24 * AppScale.heightFactor
            bottomPadding: 24 * AppScale.heightFactor
            spacing: 16 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("contact_data").toUpperCase()
                textStyle: AppTextStyle.body3Caps.withColor(AppTheme.lineDark)
            }
            KBMTextFormField {
                objectName: "emailField"
                width: parent.width
                label: qsTr("email")
                value: screen.form.email
                keyboardType: Qt.ImhEmailCharactersOnly
                validatorKind: AppValidators.EmailValidator
                forcedValidation: screen.form.validated
                onEdited: text => screen.form.setEmail(text)
            }
            Item { width: 1; height: 8 * AppScale.heightFactor }
            AppLargeButton {
                objectName: "submitButton"
                text: qsTr("submit_an_application")
                enabled: !screen.form.sending
                onClicked: screen.form.submit()
            }
            AppText {
                objectName: "consentText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("consent_to_data_processing")
                textStyle: AppTextStyle.body3Regular.withColor(AppTheme.lineDark)
            }
        }
    }

    AppProgressIndicator {
        objectName: "sendingIndicator"
        anchors.centerIn: parent
        visible: screen.form.sending
    }
}

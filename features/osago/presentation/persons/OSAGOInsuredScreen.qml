import QtQuick
import Marlevo

// The insured person's step: the person fields, then the contacts and the switch saying the
// insured person owns the vehicle.
Item {
    id: screen
    objectName: "OSAGOInsuredScreen"

    required property OSAGOInsuredForm form
    required property ScanDocumentCubit scanCubit
    property RoutePage routePage: null

    OSAGOPersonPage {
        id: page
        anchors.fill: parent
        form: screen.form
        scanCubit: screen.scanCubit
        router: screen.routePage ? screen.routePage.router : null
        titleKey: "the_insured"

        AppText {
            width: parent.width
            topPadding: 10 * AppScale.heightFactor
            text: qsTr("contact_data").toUpperCase()
            textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
        }
        FieldStateTextField {
            objectName: "phoneField"
            fieldState: screen.form.field(OSAGOPersonFormBase.Phone)
            showErrors: page.showErrors
            label: qsTr("phone_number")
            formatters: [AppFormatters.PhoneNumberFormatter]
            keyboardType: Qt.ImhDialableCharactersOnly
        }
        FieldStateTextField {
            objectName: "emailField"
            fieldState: screen.form.field(OSAGOPersonFormBase.Email)
            showErrors: page.showErrors
            label: qsTr("user_email") + (screen.form.loggedIn ? "" : " (" + qsTr("send_password") + ")")
            keyboardType: Qt.ImhEmailCharactersOnly
        }
        OSAGOSwitchTile {
            width: parent.width
            switchName: "ownerSwitch"
            text: qsTr("policyholder_is_the_owner_of_the_vehicle")
            value: screen.form.isInsured
            onToggled: value => screen.form.isInsured = value
        }
    }
}

import QtQuick
import Marlevo

// The vehicle document step: the "not registered" switch, the document kind, its series, number
// and date, the VIN, the plate and the country of registration, then save. The values, checks,
// masks and the save are the form's; the page only shows and forwards them.
Item {
    id: screen
    objectName: "OSAGOVehicleInformationScreen"

    required property OSAGOVehicleInformationForm form
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    function openCountryPicker() {
        const items = Array.from(screen.form.countryChoices, v => ({ value: v }))
        const initial = OSAGOKit.initialValueGetEntity(items, screen.form.country)
        OSAGOKit.showAppealTypePicker(items, function (value) {
            countryField.interacted = true
            screen.form.country = String(value)
        }, qsTr("select_the_country_of_vehicle_registration"), Object.entries(initial).some(e => e[0] === "value" && e[1]) ? initial : null, screen)
    }

    function save() {
        for (const field of [seriesField, numberField, dateField, vinField, stateRoomField, countryField])
            if (field.visible) field.validate()
        screen.form.save()
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.router
        outHidden: false
        titleShown: true

        Flickable {
            id: flick
            objectName: "vehicleInformationList"
            anchors.fill: parent
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16 * AppScale.widthFactor
                width: flick.width - 2 * 16 * AppScale.widthFactor
                topPadding: 24 * AppScale.heightFactor
                bottomPadding: 24 * AppScale.heightFactor
                spacing: 16 * AppScale.heightFactor

                AppText {
                    width: parent.width
                    text: qsTr("vehicle_information").toUpperCase()
                    textStyle: OSAGOTextStyles.vehicleInformationTitleTextStyle
                }
                OSAGOSwitchTile {
                    width: parent.width
                    switchName: "notRegisteredSwitch"
                    text: qsTr("vehicle_is_not_registered")
                    value: screen.form.isRegistered
                    onToggled: value => screen.form.isRegistered = value
                }
                AppText {
                    width: parent.width
                    text: qsTr("document_through_which_to_issue").toUpperCase()
                    textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
                }
                Flow {
                    width: parent.width
                    spacing: 8 * AppScale.widthFactor
                    Repeater {
                        model: screen.form.chipLabelKeys
                        delegate: OSAGOChip {
                            required property int index
                            required property string modelData
                            objectName: "chip" + index
                            text: qsTr(modelData)
                            active: screen.form.chipsSelected[index]
                            pressAction: screen.form.chipsEnabled[index] ? function () { screen.form.tapChip(index, screen) } : null
                        }
                    }
                }
                FieldStateTextField {
                    id: seriesField
                    objectName: "seriesField"
                    fieldState: screen.form.field(OSAGOVehicleInformationForm.Series)
                    width: parent.width
                    label: qsTr("series")
                    formatters: screen.form.seriesFormatters
                    keyboardType: screen.form.seriesKeyboard
                    textCapitalization: "characters"
                }
                FieldStateTextField {
                    id: numberField
                    objectName: "numberField"
                    fieldState: screen.form.field(OSAGOVehicleInformationForm.Number)
                    width: parent.width
                    label: qsTr("number")
                    formatters: screen.form.numberFormatters
                    keyboardType: screen.form.numberKeyboard
                }
                FieldStateTextField {
                    id: dateField
                    objectName: "dateField"
                    fieldState: screen.form.field(OSAGOVehicleInformationForm.Date)
                    width: parent.width
                    label: qsTr("date_of_issue")
                    formatters: screen.form.dateFormatters
                    keyboardType: screen.form.dateKeyboard
                }
                AppText {
                    width: parent.width
                    text: qsTr("number_vin").toUpperCase()
                    textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
                }
                FieldStateTextField {
                    id: vinField
                    objectName: "vinField"
                    fieldState: screen.form.field(OSAGOVehicleInformationForm.Vin)
                    width: parent.width
                    label: qsTr("number")
                    accessibleName: qsTr("number_vin")
                    formatters: screen.form.vinFormatters
                    keyboardType: screen.form.vinKeyboard
                    textCapitalization: "characters"
                }
                AppText {
                    width: parent.width
                    text: qsTr("registration_tc").toUpperCase()
                    textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
                }
                FieldStateTextField {
                    id: stateRoomField
                    objectName: "stateRoomField"
                    fieldState: screen.form.field(OSAGOVehicleInformationForm.StateRoom)
                    width: parent.width
                    label: qsTr("state_room")
                    formatters: screen.form.stateRoomFormatters
                    keyboardType: screen.form.stateRoomKeyboard
                    textCapitalization: "characters"
                }
                FieldStateTextField {
                    id: countryField
                    objectName: "countryField"
                    fieldState: screen.form.field(OSAGOVehicleInformationForm.Country)
                    width: parent.width
                    label: qsTr("country_of_registration_ts")
                    readOnly: true
                    dropdown: true
                    onTapped: screen.openCountryPicker()
                }
                AppLargeButton {
                    objectName: "saveButton"
                    text: screen.form.isDraft ? qsTr("save") : qsTr("further")
                    buttonHeight: 54
                    onClicked: screen.save()
                }
            }
        }
    }
}

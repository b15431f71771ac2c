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

    // The form may change a field's text (a chip tap empties series and number): the fields follow.
    Connections {
        target: screen.form
        function onChanged() {
            if (seriesField.text !== screen.form.series) seriesField.text = screen.form.series
            if (numberField.text !== screen.form.number) numberField.text = screen.form.number
            if (countryField.text !== screen.form.country) countryField.text = screen.form.country
        }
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
                FormTextField {
                    id: seriesField
                    objectName: "seriesField"
                    width: parent.width
                    visible: screen.form.seriesVisible
                    label: qsTr("series")
                    text: screen.form.series
                    formatters: screen.form.seriesFormatters
                    keyboardType: screen.form.seriesKeyboard
                    textCapitalization: "characters"
                    externalError: screen.form.errorOf(OSAGOVehicleInformationForm.Series, seriesField.text)
                    onEdited: value => screen.form.series = value
                }
                FormTextField {
                    id: numberField
                    objectName: "numberField"
                    width: parent.width
                    label: qsTr("number")
                    text: screen.form.number
                    formatters: screen.form.numberFormatters
                    keyboardType: screen.form.numberKeyboard
                    externalError: screen.form.errorOf(OSAGOVehicleInformationForm.Number, numberField.text)
                    onEdited: value => screen.form.number = value
                }
                FormTextField {
                    id: dateField
                    objectName: "dateField"
                    width: parent.width
                    label: qsTr("date_of_issue")
                    text: screen.form.date
                    formatters: screen.form.dateFormatters
                    keyboardType: screen.form.dateKeyboard
                    externalError: screen.form.errorOf(OSAGOVehicleInformationForm.Date, dateField.text)
                    onEdited: value => screen.form.date = value
                }
                AppText {
                    width: parent.width
                    text: qsTr("number_vin").toUpperCase()
                    textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
                }
                FormTextField {
                    id: vinField
                    objectName: "vinField"
                    width: parent.width
                    label: qsTr("number")
                    accessibleName: qsTr("number_vin")
                    text: screen.form.vin
                    formatters: screen.form.vinFormatters
                    keyboardType: screen.form.vinKeyboard
                    textCapitalization: "characters"
                    externalError: screen.form.errorOf(OSAGOVehicleInformationForm.Vin, vinField.text)
                    onEdited: value => screen.form.vin = value
                }
                AppText {
                    width: parent.width
                    text: qsTr("registration_tc").toUpperCase()
                    textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
                }
                FormTextField {
                    id: stateRoomField
                    objectName: "stateRoomField"
                    width: parent.width
                    visible: screen.form.stateRoomVisible
                    label: qsTr("state_room")
                    text: screen.form.stateRoom
                    formatters: screen.form.stateRoomFormatters
                    keyboardType: screen.form.stateRoomKeyboard
                    textCapitalization: "characters"
                    externalError: screen.form.errorOf(OSAGOVehicleInformationForm.StateRoom, stateRoomField.text)
                    onEdited: value => screen.form.stateRoom = value
                }
                FormTextField {
                    id: countryField
                    objectName: "countryField"
                    width: parent.width
                    label: qsTr("country_of_registration_ts")
                    text: screen.form.country
                    readOnly: true
                    dropdown: true
                    externalError: screen.form.errorOf(OSAGOVehicleInformationForm.Country, countryField.text)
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

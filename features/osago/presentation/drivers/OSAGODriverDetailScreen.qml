import QtQuick
import Marlevo

// The driver form inside the licence scanner: the heading, the scan row, the data source, the
// personal data (locked while copied from a person), the licence's country, series, number and
// issue dates, the sex, and save. Values, checks, masks, pickers and the save are the form's; the
// page only shows and forwards them.
Item {
    id: screen
    objectName: "OSAGODriverDetailScreen"

    required property OSAGODriverDetailForm form
    required property ScanDocumentCubit scanCubit
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.router
        outHidden: true
        titleShown: true

        ScanDocumentWrapper {
            anchors.fill: parent
            cubit: screen.scanCubit
            types: ["vu"]
            router: screen.router

            Flickable {
                id: flick
                objectName: "driverForm"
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
                        objectName: "driverHeading"
                        width: parent.width
                        text: screen.form.heading
                        textStyle: OSAGOTextStyles.addDriverTitleTextStyle
                    }
                    ScanDocumentItem {
                        objectName: "scanItem"
                        width: parent.width
                        title: qsTr("scanning_vu").toUpperCase()
                        cubit: screen.scanCubit
                    }
                    FieldStateTextField {
                        objectName: "sourceField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Source)
                        width: parent.width
                        label: qsTr("driver_questionnaire")
                        readOnly: true
                        dropdown: true
                        showErrors: screen.form.validated
                        onTapped: screen.form.openSourcePicker(screen)
                    }
                    FieldStateTextField {
                        objectName: "lastnameField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Lastname)
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("lastname")
                        formatters: screen.form.nameFormatters
                        textCapitalization: "sentences"
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "nameField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Name)
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("user_name")
                        formatters: screen.form.nameFormatters
                        textCapitalization: "sentences"
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "patronymicField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Patronymic)
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("patronymic")
                        formatters: screen.form.nameFormatters
                        textCapitalization: "sentences"
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "birthdateField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Birthdate)
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("date_of_birth")
                        formatters: screen.form.dateFormatters
                        keyboardType: screen.form.dateKeyboard
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "countryField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Country)
                        width: parent.width
                        label: qsTr("country_of_issue_of_vu")
                        readOnly: true
                        dropdown: true
                        showErrors: screen.form.validated
                        onTapped: screen.form.openCountryPicker(screen)
                    }
                    FieldStateTextField {
                        objectName: "seriesField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Series)
                        width: parent.width
                        label: qsTr("vu_series")
                        formatters: screen.form.seriesFormatters
                        keyboardType: screen.form.licenceKeyboard
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "numberField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.Number)
                        width: parent.width
                        label: qsTr("vu_number")
                        formatters: screen.form.numberFormatters
                        keyboardType: screen.form.licenceKeyboard
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "firstIssuedField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.FirstIssued)
                        width: parent.width
                        label: qsTr("date_of_issue_of_the_first_rights")
                        formatters: screen.form.dateFormatters
                        keyboardType: screen.form.dateKeyboard
                        showErrors: screen.form.validated
                    }
                    FieldStateTextField {
                        objectName: "currentIssuedField"
                        fieldState: screen.form.field(OSAGODriverDetailForm.CurrentIssued)
                        width: parent.width
                        label: qsTr("date_of_issue_of_current_rights")
                        formatters: screen.form.dateFormatters
                        keyboardType: screen.form.dateKeyboard
                        showErrors: screen.form.validated
                    }
                    AppText {
                        objectName: "genderCaption"
                        width: parent.width
                        text: screen.form.genderMissing ? qsTr("specify_gender") : qsTr("gender")
                        textStyle: screen.form.genderMissing ? OSAGOTextStyles.insuredInvalidTaglineTextStyle
                                                             : OSAGOTextStyles.insuredTaglineTextStyle
                    }
                    Flickable {
                        objectName: "genderChips"
                        width: parent.width
                        height: chips.implicitHeight
                        contentWidth: chips.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        // Locked while the sex is a person's copy: no taps, drawn faded.
                        enabled: !screen.form.genderLocked
                        opacity: screen.form.genderLocked ? 0.6 : 1
                        Row {
                            id: chips
                            spacing: 8 * AppScale.widthFactor
                            OSAGOChip {
                                objectName: "genderChip0"
                                text: screen.form.genderChoices[0]
                                active: screen.form.genderIndex === 0
                                pressAction: function () { screen.form.tapGender(0) }
                            }
                            OSAGOChip {
                                objectName: "genderChip1"
                                text: screen.form.genderChoices[1]
                                active: screen.form.genderIndex === 1
                                pressAction: function () { screen.form.tapGender(1) }
                            }
                        }
                    }
                    AppLargeButton {
                        objectName: "saveButton"
                        text: qsTr("save")
                        buttonHeight: 54
                        onClicked: screen.form.save()
                    }
                }
            }
        }
    }
}

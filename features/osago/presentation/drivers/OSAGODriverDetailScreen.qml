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

    // The form may change texts itself (a source, a country, a scan): the fields follow.
    Connections {
        target: screen.form
        function onChanged() {
            const pairs = [[sourceField, screen.form.source], [lastnameField, screen.form.lastname],
                           [nameField, screen.form.name], [patronymicField, screen.form.patronymic],
                           [birthdateField, screen.form.birthdate], [countryField, screen.form.country],
                           [seriesField, screen.form.series], [numberField, screen.form.number],
                           [firstIssuedField, screen.form.firstIssued],
                           [currentIssuedField, screen.form.currentIssued]]
            for (const pair of pairs)
                if (pair[0].text !== pair[1]) pair[0].text = pair[1]
        }
    }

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
                    FormTextField {
                        id: sourceField
                        objectName: "sourceField"
                        width: parent.width
                        label: qsTr("driver_questionnaire")
                        text: screen.form.source
                        readOnly: true
                        dropdown: true
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Source]
                        onTapped: screen.form.openSourcePicker(screen)
                    }
                    FormTextField {
                        id: lastnameField
                        objectName: "lastnameField"
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("lastname")
                        text: screen.form.lastname
                        formatters: screen.form.nameFormatters
                        textCapitalization: "sentences"
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Lastname]
                        onEdited: value => screen.form.lastname = value
                    }
                    FormTextField {
                        id: nameField
                        objectName: "nameField"
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("user_name")
                        text: screen.form.name
                        formatters: screen.form.nameFormatters
                        textCapitalization: "sentences"
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Name]
                        onEdited: value => screen.form.name = value
                    }
                    FormTextField {
                        id: patronymicField
                        objectName: "patronymicField"
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("patronymic")
                        text: screen.form.patronymic
                        formatters: screen.form.nameFormatters
                        textCapitalization: "sentences"
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Patronymic]
                        onEdited: value => screen.form.patronymic = value
                    }
                    FormTextField {
                        id: birthdateField
                        objectName: "birthdateField"
                        width: parent.width
                        enabled: screen.form.personalEnabled
                        label: qsTr("date_of_birth")
                        text: screen.form.birthdate
                        formatters: screen.form.dateFormatters
                        keyboardType: screen.form.dateKeyboard
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Birthdate]
                        onEdited: value => screen.form.birthdate = value
                    }
                    FormTextField {
                        id: countryField
                        objectName: "countryField"
                        width: parent.width
                        label: qsTr("country_of_issue_of_vu")
                        text: screen.form.country
                        readOnly: true
                        dropdown: true
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Country]
                        onTapped: screen.form.openCountryPicker(screen)
                    }
                    FormTextField {
                        id: seriesField
                        objectName: "seriesField"
                        width: parent.width
                        label: qsTr("vu_series")
                        text: screen.form.series
                        formatters: screen.form.seriesFormatters
                        keyboardType: screen.form.licenceKeyboard
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Series]
                        onEdited: value => screen.form.series = value
                    }
                    FormTextField {
                        id: numberField
                        objectName: "numberField"
                        width: parent.width
                        label: qsTr("vu_number")
                        text: screen.form.number
                        formatters: screen.form.numberFormatters
                        keyboardType: screen.form.licenceKeyboard
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.Number]
                        onEdited: value => screen.form.number = value
                    }
                    FormTextField {
                        id: firstIssuedField
                        objectName: "firstIssuedField"
                        width: parent.width
                        label: qsTr("date_of_issue_of_the_first_rights")
                        text: screen.form.firstIssued
                        formatters: screen.form.dateFormatters
                        keyboardType: screen.form.dateKeyboard
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.FirstIssued]
                        onEdited: value => screen.form.firstIssued = value
                    }
                    FormTextField {
                        id: currentIssuedField
                        objectName: "currentIssuedField"
                        width: parent.width
                        label: qsTr("date_of_issue_of_current_rights")
                        text: screen.form.currentIssued
                        formatters: screen.form.dateFormatters
                        keyboardType: screen.form.dateKeyboard
                        forcedValidation: screen.form.validated
                        externalError: screen.form.errors[OSAGODriverDetailForm.CurrentIssued]
                        onEdited: value => screen.form.currentIssued = value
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

import QtQuick
import Marlevo

// One driver-data form of the driver step: its title, for the driver the licence scan row and the
// birth date, the names and the licence's series and number side by side. `previous` makes it the
// form of the driver's earlier data (other fields of the request, no scan, no birth date). Its
// texts follow the request the step holds; each edit goes back to it.
Column {
    id: root
    required property KBMRequestFormDriver form
    property bool previous: false
    property string title
    property ScanDocumentCubit scanCubit: null

    spacing: 8 * AppScale.heightFactor

    AppText {
        width: parent.width
        text: root.title.toUpperCase()
        textStyle: AppTextStyle.body3Caps.withColor(AppTheme.lineDark)
    }
    ScanDocumentItem {
        objectName: "scanItem"
        width: parent.width
        visible: !root.previous
        title: qsTr("scanning_vu").toUpperCase()
        cubit: root.scanCubit
    }
    KBMTextFormField {
        objectName: root.previous ? "previousLastnameField" : "lastnameField"
        width: parent.width
        label: qsTr("lastname")
        accessibleName: root.previous ? root.title + " " + qsTr("lastname") : qsTr("lastname")
        value: root.previous ? root.form.previousLastname : root.form.lastname
        validatorKind: AppValidators.EmptyFieldValidator
        forcedValidation: root.form.validated
        onEdited: text => root.form.setField(root.previous ? KBMRequestFormDriver.PreviousLastname
                                                           : KBMRequestFormDriver.Lastname, text)
    }
    KBMTextFormField {
        objectName: root.previous ? "previousFirstnameField" : "firstnameField"
        width: parent.width
        label: qsTr("firstname")
        accessibleName: root.previous ? root.title + " " + qsTr("firstname") : qsTr("firstname")
        value: root.previous ? root.form.previousFirstname : root.form.firstname
        validatorKind: AppValidators.EmptyFieldValidator
        forcedValidation: root.form.validated
        onEdited: text => root.form.setField(root.previous ? KBMRequestFormDriver.PreviousFirstname
                                                           : KBMRequestFormDriver.Firstname, text)
    }
    KBMTextFormField {
        objectName: root.previous ? "previousPatronymicField" : "patronymicField"
        width: parent.width
        label: qsTr("patronymic")
        accessibleName: root.previous ? root.title + " " + qsTr("patronymic") : qsTr("patronymic")
        value: root.previous ? root.form.previousPatronymic : root.form.patronymic
        validatorKind: AppValidators.EmptyFieldValidator
        forcedValidation: root.form.validated
        onEdited: text => root.form.setField(root.previous ? KBMRequestFormDriver.PreviousPatronymic
                                                           : KBMRequestFormDriver.Patronymic, text)
    }
    KBMTextFormField {
        objectName: "birthdateField"
        width: parent.width
        visible: !root.previous
        label: qsTr("date_of_birth")
        value: root.form.birthdate
        formatters: [AppFormatters.BirthDateFormatter]
        keyboardType: Qt.ImhDigitsOnly
        validatorKind: AppValidators.EmptyFieldValidator
        forcedValidation: root.form.validated
        onEdited: text => root.form.setField(KBMRequestFormDriver.Birthdate, text)
    }
    Row {
        width: parent.width
        spacing: 16 * AppScale.widthFactor
        KBMTextFormField {
            objectName: root.previous ? "previousSeriesField" : "seriesField"
            width: (parent.width - parent.spacing) / 2
            label: qsTr("vu_series")
            accessibleName: root.previous ? root.title + " " + qsTr("vu_series") : qsTr("vu_series")
            value: root.previous ? root.form.previousSeries : root.form.series
            formatters: [AppFormatters.OsagoPassportRusSeriesFormatter]
            keyboardType: Qt.ImhDigitsOnly
            validatorKind: AppValidators.EmptyFieldValidator
            forcedValidation: root.form.validated
            onEdited: text => root.form.setField(root.previous ? KBMRequestFormDriver.PreviousSeries
                                                               : KBMRequestFormDriver.Series, text)
        }
        KBMTextFormField {
            objectName: root.previous ? "previousNumberField" : "numberField"
            width: (parent.width - parent.spacing) / 2
            label: qsTr("vu_number")
            accessibleName: root.previous ? root.title + " " + qsTr("vu_number") : qsTr("vu_number")
            value: root.previous ? root.form.previousNumber : root.form.number
            formatters: [AppFormatters.OsagoSTSNumberFormatter]
            keyboardType: Qt.ImhDigitsOnly
            validatorKind: AppValidators.EmptyFieldValidator
            forcedValidation: root.form.validated
            onEdited: text => root.form.setField(root.previous ? KBMRequestFormDriver.PreviousNumber
                                                               : KBMRequestFormDriver.Number, text)
        }
    }
}

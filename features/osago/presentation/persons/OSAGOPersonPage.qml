import QtQuick
import Marlevo

// The body of the insured person's and the owner's steps: the title, the document kind, the scan
// row, names, birth data, the document's fields by kind, the citizenship (foreign passport), the
// sex chips, the registration address, then the form's own rows (`extras`) and the button, in a
// scrolling column inside the scanner's wrapper. Values, checks and the save are the form's.
Item {
    id: root
    required property OSAGOPersonFormBase form
    required property ScanDocumentCubit scanCubit
    property var router: null
    property string titleKey
    // Set by the first save: every field shows its message.
    property bool showErrors: false
    default property alias extras: extrasColumn.data

    function openKindPicker() {
        const items = Array.from(root.form.kindNames, v => ({ value: v }))
        const current = root.form.field(OSAGOPersonFormBase.Kind).text
        const initial = OSAGOKit.initialValueGetEntity(items, current)
        OSAGOKit.showAppealTypePicker(items, function (value) {
            root.form.chooseKind(String(value))
        }, qsTr("select_document"), Object.entries(initial).some(e => e[0] === "value" && e[1]) ? initial : null, root)
    }

    function save() {
        root.showErrors = true
        root.form.save()
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: root.router
        outHidden: false
        titleShown: true

        ScanDocumentWrapper {
            anchors.fill: parent
            cubit: root.scanCubit
            types: ["passp"]
            router: root.router
            onScanned: document => root.form.applyScan(document)

            Flickable {
                id: flick
                objectName: "personList"
                anchors.fill: parent
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: column
                    x: 16 * AppScale.widthFactor
                    width: flick.width - 2 * 16 * AppScale.widthFactor
                    topPadding: 24 * AppScale.heightFactor
                    bottomPadding: 34 * AppScale.heightFactor
                    spacing: 12 * AppScale.heightFactor

                    AppText {
                        objectName: "personTitle"
                        width: parent.width
                        text: qsTr(root.titleKey).toUpperCase()
                        textStyle: OSAGOTextStyles.vehicleInformationTitleTextStyle
                    }
                    FieldStateTextField {
                        objectName: "kindField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Kind)
                        showErrors: root.showErrors
                        label: qsTr("identity_document")
                        readOnly: true
                        dropdown: true
                        onTapped: root.openKindPicker()
                    }
                    ScanDocumentItem {
                        objectName: "scanItem"
                        width: parent.width
                        title: qsTr("scanning_passport").toUpperCase()
                        cubit: root.scanCubit
                    }
                    FieldStateTextField {
                        objectName: "lastnameField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Lastname)
                        showErrors: root.showErrors
                        label: qsTr("lastname")
                        formatters: [AppFormatters.NameFormatter]
                        textCapitalization: "sentences"
                    }
                    FieldStateTextField {
                        objectName: "nameField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Name)
                        showErrors: root.showErrors
                        label: qsTr("user_name")
                        formatters: [AppFormatters.NameFormatter]
                        textCapitalization: "sentences"
                    }
                    FieldStateTextField {
                        objectName: "patronymicField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Patronymic)
                        showErrors: root.showErrors
                        label: qsTr("patronymic")
                        formatters: [AppFormatters.NameFormatter]
                        textCapitalization: "sentences"
                    }
                    FieldStateTextField {
                        objectName: "birthdateField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Birthdate)
                        showErrors: root.showErrors
                        label: qsTr("date_of_birth")
                        formatters: [AppFormatters.BirthDateFormatter]
                        keyboardType: Qt.ImhDate | Qt.ImhDigitsOnly
                    }
                    FieldStateTextField {
                        objectName: "placeOfBirthField"
                        fieldState: root.form.field(OSAGOPersonFormBase.PlaceOfBirth)
                        showErrors: root.showErrors
                        label: qsTr("place_of_birth")
                        textCapitalization: "sentences"
                    }
                    FieldStateTextField {
                        objectName: "seriesField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Series)
                        showErrors: root.showErrors
                        label: qsTr(root.form.seriesLabelKey)
                        formatters: root.form.seriesFormatters
                        keyboardType: root.form.documentKeyboard
                    }
                    FieldStateTextField {
                        objectName: "numberField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Number)
                        showErrors: root.showErrors
                        label: qsTr(root.form.numberLabelKey)
                        formatters: root.form.numberFormatters
                        keyboardType: root.form.documentKeyboard
                    }
                    FieldStateTextField {
                        objectName: "issuedByField"
                        fieldState: root.form.field(OSAGOPersonFormBase.IssuedBy)
                        showErrors: root.showErrors
                        label: qsTr("issued_by")
                        textCapitalization: "sentences"
                    }
                    FieldStateTextField {
                        objectName: "departmentField"
                        fieldState: root.form.field(OSAGOPersonFormBase.DepartmentCod)
                        showErrors: root.showErrors
                        label: qsTr("department_cod")
                        formatters: [AppFormatters.OsagoDepartmentCod]
                        keyboardType: Qt.ImhDate | Qt.ImhDigitsOnly
                    }
                    FieldStateTextField {
                        objectName: "dateIssuedField"
                        fieldState: root.form.field(OSAGOPersonFormBase.DateIssued)
                        showErrors: root.showErrors
                        label: qsTr(root.form.dateIssuedLabelKey)
                        formatters: [AppFormatters.BirthDateFormatter]
                        keyboardType: Qt.ImhDate | Qt.ImhDigitsOnly
                    }
                    FieldStateTextField {
                        objectName: "citizenshipField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Citizenship)
                        showErrors: root.showErrors
                        label: qsTr("citizenship")
                        readOnly: true
                        suffixIcon: Assets.icForward
                        onTapped: root.form.openCitizenshipPicker()
                    }
                    AppText {
                        objectName: "genderCaption"
                        width: parent.width
                        text: root.form.genderInvalid ? qsTr("specify_gender") : qsTr("gender")
                        textStyle: AppTextStyle.body3Regular
                        color: root.form.genderInvalid ? AppTheme.error : AppTheme.inactive
                    }
                    Row {
                        height: 32 * AppScale.heightFactor
                        spacing: 15 * AppScale.widthFactor
                        OSAGOChip {
                            objectName: "genderChip0"
                            chipWidth: 164 * AppScale.widthFactor
                            text: root.form.genderNames[0]
                            active: root.form.activeGender === 0
                            pressAction: function () { root.form.tapGender(0) }
                        }
                        OSAGOChip {
                            objectName: "genderChip1"
                            chipWidth: 164 * AppScale.widthFactor
                            text: root.form.genderNames[1]
                            active: root.form.activeGender === 1
                            pressAction: function () { root.form.tapGender(1) }
                        }
                    }
                    AppText {
                        width: parent.width
                        topPadding: 10 * AppScale.heightFactor
                        text: (qsTr("registration_address") + " (" + qsTr("rf") + ")").toUpperCase()
                        textStyle: OSAGOTextStyles.vehicleInformationTaglineTextStyle
                    }
                    FieldStateTextField {
                        objectName: "addressField"
                        fieldState: root.form.field(OSAGOPersonFormBase.Address)
                        showErrors: root.showErrors
                        label: qsTr("address")
                        readOnly: true
                        onTapped: root.form.openAddressPicker()
                    }
                    Column {
                        id: extrasColumn
                        width: parent.width
                        spacing: 12 * AppScale.heightFactor
                    }
                    AppLargeButton {
                        objectName: "saveButton"
                        text: root.form.savesToTimeline ? qsTr("save") : qsTr("further")
                        buttonHeight: 54
                        onClicked: root.save()
                    }
                }
            }
        }
    }
}

import QtQuick
import Marlevo

// The policyholder form of a travel purchase. The form object holds the texts and decides what
// shows, what each field accepts and what "further" does; the page only lays the fields out.
Item {
    id: screen
    objectName: "ProductInsuredScreen"

    required property ProductInsuredForm form
    required property ScanDocumentCubit scanner
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    ProductAppBar {
        id: bar
        width: parent.width
        drafts: screen.form.drafts
        router: screen.router
    }

    ScanDocumentWrapper {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        cubit: screen.scanner
        types: ["passp"]
        router: screen.router
        onScanned: scanDocument => screen.form.fillFromScan(scanDocument)

        Flickable {
            id: list
            objectName: "insuredList"
            anchors.fill: parent
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: content
                x: 16 * AppScale.widthFactor
                width: list.width - 2 * 16 * AppScale.widthFactor
                topPadding: 16 * AppScale.heightFactor
                bottomPadding: 24 * AppScale.heightFactor
                spacing: 12 * AppScale.heightFactor

                AppText {
                    width: parent.width
                    text: qsTr("insured").toUpperCase()
                    textStyle: AppTextStyle.headline4Medium
                }
                ProductInsuredField {
                    objectName: "identityDocument"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.IdentityDocument
                    label: qsTr("identity_document")
                    readOnly: true
                    dropdown: true
                    onTapped: screen.form.openDocumentPicker()
                }
                ScanDocumentItem {
                    width: parent.width
                    title: qsTr("scanning_passport").toUpperCase()
                    cubit: screen.scanner
                }
                ProductInsuredField {
                    objectName: "lastName"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.LastName
                    label: qsTr("lastname")
                }
                ProductInsuredField {
                    objectName: "firstName"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.FirstName
                    label: qsTr("firstname")
                }
                ProductInsuredField {
                    objectName: "patronymic"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.Patronymic
                    label: qsTr("patronymic_if_available")
                }
                ProductInsuredField {
                    objectName: "birthDate"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.BirthDate
                    label: qsTr("date_of_birth")
                    isDate: true
                }
                ProductInsuredField {
                    objectName: "series"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.Series
                    label: qsTr("series")
                }
                ProductInsuredField {
                    objectName: "number"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.Number
                    label: qsTr("number")
                }
                ProductInsuredField {
                    objectName: "issuedBy"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.IssuedBy
                    label: qsTr("issued_by")
                }
                ProductInsuredField {
                    objectName: "departmentCod"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.DepartmentCod
                    label: qsTr("department_cod")
                }
                ProductInsuredField {
                    objectName: "dateOfIssue"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.DateOfIssue
                    label: qsTr("date_of_issue")
                    isDate: true
                }
                ProductInsuredField {
                    objectName: "registrationAddress"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.RegistrationAddress
                    label: qsTr("registration_address")
                    readOnly: true
                    onTapped: screen.form.openAddressPicker()
                }
                ProductInsuredField {
                    objectName: "latinName"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.LatinName
                    label: qsTr("surname_and_name_as_in_the_passport")
                }
                ProductSwitchGender {
                    objectName: "gender"
                    width: parent.width
                    male: screen.form.male
                    female: screen.form.female
                    invalid: screen.form.genderError
                    onChosen: isMale => screen.form.chooseGender(isMale)
                }
                AppText {
                    objectName: "contactData"
                    visible: !screen.form.loggedIn
                    width: parent.width
                    text: qsTr("contact_data").toUpperCase()
                    textStyle: AppTextStyle.headline4Medium
                }
                ProductInsuredField {
                    objectName: "email"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.Email
                    label: qsTr("user_email") + " (" + qsTr("send_password") + ")"
                    textCapitalization: "none"
                }
                ProductInsuredField {
                    objectName: "phone"
                    width: parent.width
                    form: screen.form
                    fieldId: ProductInsuredForm.Phone
                    label: qsTr("phone_number")
                }
                AppLargeButton {
                    objectName: "furtherButton"
                    text: qsTr("further")
                    onClicked: screen.form.save()
                }
            }
        }
    }
}

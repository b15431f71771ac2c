import QtQuick
import Marlevo

// The personal data step: the passport (typed or scanned), the addresses, the optional tax and
// pension numbers, and "further", which registers the policyholder. The spinner stands in for the
// form while the registration runs; its refusal shows in the error banner.
Item {
    id: screen
    objectName: "MortgagePersonalInfoScreen"
    required property MortgagePersonalInfoPage page
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    // For the scan row and the tests.
    readonly property ScanDocumentCubit scanCubit: page.scanner

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.router
    }

    AppProgressIndicator {
        objectName: "personalInfoBusy"
        anchors.centerIn: parent
        visible: screen.page.busy
    }

    ScanDocumentWrapper {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !screen.page.busy
        cubit: screen.page.scanner
        types: ["passp"]
        router: screen.router
        onScanned: scanDocument => screen.page.fillFromScan(scanDocument)

        Flickable {
            id: flick
            objectName: "personalInfoForm"
            anchors.fill: parent
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: content
                x: 16 * AppScale.widthFactor
                width: flick.width - 32 * AppScale.widthFactor
                topPadding: 16 * AppScale.heightFactor
                bottomPadding: 24 * AppScale.heightFactor
                spacing: 12 * AppScale.heightFactor

                AppText {
                    width: parent.width
                    text: qsTr("personal_information").toUpperCase()
                    textStyle: AppTextStyle.headline4Medium
                }
                ScanDocumentItem {
                    objectName: "scanItem"
                    width: parent.width
                    title: qsTr("scanning_passport").toUpperCase()
                    cubit: screen.page.scanner
                }
                MortgagePersonalInfoField {
                    objectName: "lastNameField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.LastName
                    label: qsTr("lastname")
                }
                MortgagePersonalInfoField {
                    objectName: "firstNameField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.FirstName
                    label: qsTr("firstname")
                }
                MortgagePersonalInfoField {
                    objectName: "patronymicField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.Patronymic
                    label: qsTr("patronymic_if_available")
                }
                MortgagePersonalInfoField {
                    objectName: "birthDateField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.BirthDate
                    label: qsTr("date_of_birth")
                    isDate: true
                }
                SwitchGender {
                    objectName: "genderSwitch"
                    width: parent.width
                    male: screen.page.male
                    female: screen.page.female
                    invalid: screen.page.genderError
                    onChosen: isMale => screen.page.chooseGender(isMale)
                }
                Row {
                    width: parent.width
                    spacing: 8 * AppScale.widthFactor
                    MortgagePersonalInfoField {
                        objectName: "seriesField"
                        width: (parent.width - parent.spacing) / 2
                        page: screen.page
                        fieldId: MortgagePersonalInfoPage.Series
                        label: qsTr("series")
                    }
                    MortgagePersonalInfoField {
                        objectName: "numberField"
                        width: (parent.width - parent.spacing) / 2
                        page: screen.page
                        fieldId: MortgagePersonalInfoPage.Number
                        label: qsTr("number")
                    }
                }
                MortgagePersonalInfoField {
                    objectName: "issuedByField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.IssuedBy
                    label: qsTr("issued_by")
                }
                MortgagePersonalInfoField {
                    objectName: "departmentCodField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.DepartmentCod
                    label: qsTr("department_cod")
                }
                MortgagePersonalInfoField {
                    objectName: "dateOfIssueField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.DateOfIssue
                    label: qsTr("date_of_issue")
                    isDate: true
                }
                AppText {
                    width: parent.width
                    text: qsTr("registration_address").toUpperCase() + ":"
                    textStyle: AppTextStyle.body3Caps
                }
                MortgagePersonalInfoField {
                    objectName: "registrationAddressField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.RegistrationAddress
                    label: qsTr("address")
                    readOnly: true
                    onTapped: screen.page.openAddressPicker(false)
                }
                AppSwitchTile {
                    objectName: "differentAddressSwitch"
                    width: parent.width
                    label: qsTr("different_address")
                    value: screen.page.differentAddress
                    onToggled: on => screen.page.differentAddress = on
                }
                MortgagePersonalInfoField {
                    objectName: "actualAddressField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.ActualAddress
                    label: qsTr("actual_address")
                    readOnly: true
                    onTapped: screen.page.openAddressPicker(true)
                }
                MortgagePersonalInfoField {
                    objectName: "innField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.Inn
                    label: qsTr("inn_if_available")
                }
                MortgagePersonalInfoField {
                    objectName: "snilsField"
                    page: screen.page
                    fieldId: MortgagePersonalInfoPage.Snils
                    label: qsTr("snils_if_available")
                }
                AppLargeButton {
                    objectName: "furtherButton"
                    width: parent.width
                    buttonHeight: 54
                    text: qsTr("further")
                    onClicked: screen.page.further()
                }
            }
        }
    }
}

import QtQuick
import Marlevo

// The first purchase step: the summary cards, the facts still missing for the insured objects,
// the property questionnaire, and "further". The spinner stands in for the form while the
// pre-calculation runs; its failure shows above the button, which then tries again.
Item {
    id: screen
    objectName: "MortgageApplicationScreen"
    required property MortgageApplicationPage page
    property QuestionsListCubit questions: null
    property RoutePage routePage: null
    property bool showErrors: false

    Connections {
        target: screen.page
        function onShowFieldErrors() { screen.showErrors = true }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        objectName: "applicationBusy"
        anchors.centerIn: parent
        visible: screen.page.busy
    }

    Flickable {
        id: flick
        objectName: "applicationForm"
        visible: !screen.page.busy
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            y: 16
            width: flick.width - 32 * AppScale.widthFactor
            spacing: 12 * AppScale.heightFactor

            MortgageInfoCard {
                objectName: "dataCard"
                caption: qsTr("data")
                value: screen.page.bankInfo
            }
            MortgageInfoCard {
                objectName: "insuranceObjectCard"
                caption: qsTr("insurance_object")
                value: screen.page.insuranceObject
            }
            MortgageInfoCard {
                objectName: "insuredDataCard"
                visible: screen.page.showsHealth
                caption: qsTr("insured_data")
                value: screen.page.healthInfo
            }
            MortgageApplicationField {
                id: pressure
                objectName: "bloodPressureField"
                visible: screen.page.showsHealth
                page: screen.page
                valueField: MortgageApplicationPage.BloodPressure
                label: qsTr("blood_pressure")
                keyboardType: Qt.ImhDigitsOnly
                showErrors: screen.showErrors
            }
            RegularExpressionValidator {
                id: pressureChars
                regularExpression: /[0-9\/]*/
            }
            Binding {
                target: pressure.field
                property: "validator"
                value: pressureChars
                when: screen.page.pressureDigitsOnly
            }
            MortgageInfoCard {
                objectName: "propertyTypeCard"
                visible: screen.page.showsProperty
                caption: qsTr("type_of_property")
                value: screen.page.propertyTypeName
            }
            MortgageApplicationField {
                objectName: "areaField"
                visible: screen.page.showsProperty
                page: screen.page
                valueField: MortgageApplicationPage.Area
                label: qsTr("area")
                showErrors: screen.showErrors
            }
            MortgageApplicationField {
                objectName: "buildYearField"
                visible: screen.page.showsProperty
                page: screen.page
                valueField: MortgageApplicationPage.BuildYear
                label: qsTr("year_of_construction_house")
                keyboardType: Qt.ImhDigitsOnly
                formatters: [AppFormatters.OsagoPassportRusSeriesFormatter]
                showErrors: screen.showErrors
            }
            MortgagePropertyQuestions {
                visible: screen.page.showsProperty
                // Without property insurance there is nothing to load.
                questions: screen.page.showsProperty ? screen.questions : null
            }
            AppNameplateWarning {
                objectName: "applicationError"
                width: parent.width
                visible: screen.page.error.length > 0
                text: screen.page.error
            }
            AppLargeButton {
                objectName: "furtherButton"
                width: parent.width
                text: screen.page.error.length > 0 ? qsTr("retry") : qsTr("further")
                onClicked: screen.page.further()
            }
        }
    }
}

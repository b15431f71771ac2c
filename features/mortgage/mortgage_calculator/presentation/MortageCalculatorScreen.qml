import QtQuick
import Marlevo

// The first page of the mortgage flow: bank, city, loan, what to insure and the form of each chosen
// insurance. Every control shows the page's working value; "calc" checks, writes the shared data,
// runs the pre-calculations and opens the results. While they run the form stays under a spinner.
Item {
    id: screen
    objectName: "MortageCalculatorScreen"
    required property MortgageCalculatorPage page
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
        titleKey: "cost_calculation"
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: flick
        objectName: "calculatorForm"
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

            MortageCalculatorTextFormField {
                objectName: "cityField"
                width: parent.width
                label: qsTr("city")
                readOnly: true
                dropdown: true
                text: screen.page.cityName
                forcedValidation: screen.showErrors
                externalError: screen.page.field(CalculatorForm.City).error
                onTapped: screen.page.openCityPicker()
            }
            MortageCalculatorTextFormField {
                objectName: "bankField"
                width: parent.width
                label: qsTr("lender_bank")
                readOnly: true
                dropdown: true
                text: screen.page.bankName
                forcedValidation: screen.showErrors
                externalError: screen.page.field(CalculatorForm.Bank).error
                onTapped: screen.page.openBankPicker()
            }
            MortgageCalculatorField {
                objectName: "loanAmountField"
                page: screen.page
                valueField: CalculatorForm.LoanAmount
                label: qsTr("loan_balance")
                showErrors: screen.showErrors
            }

            // The loan agreement, as far as the bank asks for it.
            MortgageCalculatorField {
                objectName: "interestRateField"
                visible: screen.page.part(MortgageCalculatorPage.PercentBlock).shown
                page: screen.page
                valueField: CalculatorForm.InterestRate
                label: qsTr("interest_rate")
                decimals: true
                readOnly: screen.page.tick(MortgageCalculatorPage.UnknownInterestRate).on
                showErrors: screen.showErrors
            }
            MortgageCalculatorTick {
                objectName: "unknownInterestRateTick"
                visible: screen.page.part(MortgageCalculatorPage.PercentBlock).shown
                page: screen.page
                choice: MortgageCalculatorPage.UnknownInterestRate
                text: qsTr("i_dont_know_interest_rate")
            }
            MortgageCalculatorField {
                objectName: "agreementDateField"
                visible: screen.page.part(MortgageCalculatorPage.Date).shown
                page: screen.page
                valueField: CalculatorForm.AgreementDate
                label: qsTr("contract_date")
                dateMask: true
                readOnly: screen.page.tick(MortgageCalculatorPage.AgreementNotConcluded).on
                showErrors: screen.showErrors
            }
            MortgageCalculatorTick {
                objectName: "notConcludedTick"
                visible: screen.page.part(MortgageCalculatorPage.Date).shown
                page: screen.page
                choice: MortgageCalculatorPage.AgreementNotConcluded
                text: qsTr("loan_agreement_has_not_been_concluded_yet")
            }
            MortageCalculatorTextFormField {
                objectName: "agreementCityField"
                width: parent.width
                visible: screen.page.part(MortgageCalculatorPage.CityOfTheAgreement).shown
                label: qsTr("city")
                // The page's first field is a city too.
                accessibleName: qsTr("a11y.loan_agreement") + ": " + qsTr("city")
                readOnly: true
                dropdown: true
                text: screen.page.agreementCityName
                forcedValidation: screen.showErrors
                externalError: screen.page.field(CalculatorForm.AgreementCity).error
                onTapped: screen.page.openAgreementCityPicker()
            }
            MortgageCalculatorTick {
                objectName: "notConcludedCityTick"
                visible: screen.page.part(MortgageCalculatorPage.CityOfTheAgreement).shown
                page: screen.page
                choice: MortgageCalculatorPage.AgreementNotConcluded
                text: qsTr("loan_agreement_has_not_been_concluded_yet")
            }

            AppText {
                text: qsTr("what_to_insure").toUpperCase()
                textStyle: AppTextStyle.body2Bold
            }

            // Life and health.
            MortgageCalculatorSwitch {
                objectName: "healthSwitch"
                page: screen.page
                choice: MortgageCalculatorPage.Health
                label: qsTr("type_life_and_health")
            }
            MortgageHealthForm {
                visible: screen.page.tick(MortgageCalculatorPage.Health).on
                page: screen.page
                coborrower: false
                showErrors: screen.showErrors
            }
            MortgageCalculatorSwitch {
                objectName: "coborrowerSwitch"
                visible: screen.page.tick(MortgageCalculatorPage.Health).on
                          && screen.page.part(MortgageCalculatorPage.CoborrowerSwitch).shown
                page: screen.page
                choice: MortgageCalculatorPage.Coborrower
                label: qsTr("has_coborrower")
            }
            MortgageHealthForm {
                objectName: "coborrowerForm"
                visible: screen.page.tick(MortgageCalculatorPage.Health).on
                          && screen.page.tick(MortgageCalculatorPage.Coborrower).on
                page: screen.page
                coborrower: true
                showErrors: screen.showErrors
            }
            AppDivider { width: parent.width }

            // Property.
            MortgageCalculatorSwitch {
                objectName: "propertySwitch"
                page: screen.page
                choice: MortgageCalculatorPage.Property
                label: qsTr("property_structural_elements")
            }
            Column {
                width: parent.width
                spacing: 12 * AppScale.heightFactor
                visible: screen.page.tick(MortgageCalculatorPage.Property).on
                OptionsSwitcher {
                    objectName: "propertyTypeSwitcher"
                    label: qsTr("property_type")
                    firstText: qsTr("flat")
                    secondText: qsTr("house")
                    firstValue: 0
                    secondValue: 1
                    startValue: screen.page.propertyType()
                    onChanged: value => screen.page.setPropertyType(value)
                }
                MortgageCalculatorTick {
                    visible: screen.page.part(MortgageCalculatorPage.WoodenTick).shown
                    page: screen.page
                    choice: MortgageCalculatorPage.WoodenElements
                    text: qsTr("wooden_elements")
                }
                MortgageCalculatorTick {
                    visible: screen.page.part(MortgageCalculatorPage.FinishingTick).shown
                    page: screen.page
                    choice: MortgageCalculatorPage.InsureFinishing
                    text: qsTr("insure_finish")
                }
                MortgageCalculatorTick {
                    visible: screen.page.part(MortgageCalculatorPage.BuiltBefore1981Tick).shown
                    page: screen.page
                    choice: MortgageCalculatorPage.BuiltBefore1981
                    text: qsTr("year_of_construction_to_1980_inclusive")
                }
                MortgageCalculatorTick {
                    visible: screen.page.part(MortgageCalculatorPage.TownhouseTick).shown
                    page: screen.page
                    choice: MortgageCalculatorPage.Townhouse
                    text: qsTr("type_of_building_townhouse")
                }
            }
            AppDivider { width: parent.width }

            // Title, where the bank offers it.
            Column {
                width: parent.width
                spacing: 12 * AppScale.heightFactor
                visible: screen.page.part(MortgageCalculatorPage.TitleBlock).shown
                MortgageCalculatorSwitch {
                    objectName: "titleSwitch"
                    page: screen.page
                    choice: MortgageCalculatorPage.Title
                    label: qsTr("title")
                    trailing: Component {
                        DetailedInfoIcon {
                            objectName: "titleInfo"
                            onTapped: Overlays.showAppModalBottom(Qt.resolvedUrl("DetailedInfoContentWidget.qml"),
                                { titleText: qsTr("title"), bodyText: qsTr("info_about_title_insurance") })
                        }
                    }
                }
                MortgageCalculatorField {
                    objectName: "transactionsField"
                    visible: screen.page.tick(MortgageCalculatorPage.Title).on
                    page: screen.page
                    valueField: CalculatorForm.NumberOfTransactions
                    label: qsTr("number_of_real_estate_transactions")
                    showErrors: screen.showErrors
                }
                AppDivider { width: parent.width }
            }

            AppLargeButton {
                objectName: "calcButton"
                width: parent.width
                text: qsTr("calc")
                enabled: !screen.page.busy
                onClicked: screen.page.calculate()
            }
        }
    }

    // The pre-calculations run: the form stays as it is under the spinner.
    Item {
        objectName: "calculatorBusy"
        anchors.fill: flick
        visible: screen.page.busy
        Rectangle {
            anchors.fill: parent
            color: AppTheme.white
            opacity: 0.7
        }
        // not a tappable: it keeps taps off the form while the pre-calculations run
        MouseArea { anchors.fill: parent }
        AppProgressIndicator { anchors.centerIn: parent }
    }
}

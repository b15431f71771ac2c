import QtQuick
import Marlevo

// The life-and-health form of the borrower or, nested under the switch, of the co-borrower: birth
// date, the co-borrower's share, height, weight, gender and, where the bank asks, the danger tick.
// The two forms hold the same fields: assistive technology hears each named with its person.
Column {
    id: root
    required property MortgageCalculatorPage page
    required property bool coborrower
    property bool showErrors: false
    readonly property string person: (root.coborrower ? qsTr("a11y.coborrower") : qsTr("a11y.borrower")) + ":"

    width: parent ? parent.width : 343 * AppScale.widthFactor
    spacing: 12 * AppScale.heightFactor

    MortgageCalculatorField {
        objectName: root.coborrower ? "coborrowerBirthDateField" : "birthDateField"
        page: root.page
        valueField: root.coborrower ? CalculatorForm.CoborrowerBirthDate : CalculatorForm.BirthDate
        label: qsTr("date_of_birth")
        accessibleName: root.person + " " + qsTr("date_of_birth")
        dateMask: true
        showErrors: root.showErrors
        suffixComponent: Component {
            DetailedInfoIcon {
                onTapped: Overlays.showAppModalBottom(Qt.resolvedUrl("DetailedInfoContentWidget.qml"),
                    { titleText: qsTr("date_of_birth"), bodyText: qsTr("info_about_birth_of_date") })
            }
        }
    }
    MortgageCalculatorField {
        objectName: "coborrowerPercentageField"
        visible: root.coborrower
        page: root.page
        valueField: CalculatorForm.CoborrowerPercentage
        label: qsTr("percentage_of_participation")
        accessibleName: root.person + " " + qsTr("percentage_of_participation")
        decimals: true
        showErrors: root.showErrors
    }
    MortgageCalculatorField {
        objectName: root.coborrower ? "coborrowerHeightField" : "heightField"
        page: root.page
        valueField: root.coborrower ? CalculatorForm.CoborrowerHeight : CalculatorForm.Height
        label: qsTr("height")
        accessibleName: root.person + " " + qsTr("height")
        showErrors: root.showErrors
    }
    MortgageCalculatorField {
        objectName: root.coborrower ? "coborrowerWeightField" : "weightField"
        page: root.page
        valueField: root.coborrower ? CalculatorForm.CoborrowerWeight : CalculatorForm.Weight
        label: qsTr("weight")
        accessibleName: root.person + " " + qsTr("weight")
        showErrors: root.showErrors
    }
    OptionsSwitcher {
        objectName: root.coborrower ? "coborrowerGender" : "gender"
        label: qsTr("gender")
        accessibleLabel: root.person + " " + qsTr("gender")
        firstText: qsTr("man")
        secondText: qsTr("women")
        firstValue: 1
        secondValue: 2
        startValue: root.page.gender(root.coborrower)
        onChanged: value => root.page.setGender(root.coborrower, value)
    }
    Item {
        width: root.width
        height: dangerTick.implicitHeight
        visible: root.page.part(MortgageCalculatorPage.DangerTick).shown
        MortgageCalculatorTick {
            id: dangerTick
            width: parent.width - dangerInfo.width - 8
            page: root.page
            choice: root.coborrower ? MortgageCalculatorPage.CoborrowerDangerActivity : MortgageCalculatorPage.DangerActivity
            text: qsTr("high_risk_profession")
            accessibleName: root.person + " " + qsTr("high_risk_profession")
        }
        DetailedInfoIcon {
            id: dangerInfo
            objectName: "dangerInfo"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onTapped: Overlays.showAppModalBottom(Qt.resolvedUrl("BulletedList.qml"),
                { titleText: qsTr("high_risk_profession"), items: qsTr("high_risk_activity_info").split("\n") })
        }
    }
}

import QtQuick
import Marlevo

// A number field of the calculator bound to one working value of the page: it shows the value,
// reports every edit and shows the page's check of it. Read-only fields are not checked.
MortageCalculatorTextFormField {
    id: root
    required property MortgageCalculatorPage page
    required property int valueField
    property bool showErrors: false
    property bool dateMask: false
    // A rate or a share: the keyboard must offer the decimal point, and the comma such a keyboard
    // may offer instead is read as the point.
    property bool decimals: false

    width: parent ? parent.width : 343 * AppScale.widthFactor
    keyboardType: root.decimals ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
    formatters: root.dateMask ? [AppFormatters.BirthDateFormatter]
                              : (root.decimals ? [AppFormatters.DecimalPointFormatter] : [])
    text: root.page.field(root.valueField).text
    forcedValidation: root.showErrors
    externalError: root.page.field(root.valueField).error
    onEdited: value => root.page.setText(root.valueField, value)

    // A formatter writes the text itself, which ends the binding above: the page's value still
    // wins when it changes on its own (a tick that empties the field).
    Connections {
        target: root.page
        function onValuesChanged() {
            const value = root.page.field(root.valueField).text
            if (root.text !== value) root.text = value
        }
    }
}

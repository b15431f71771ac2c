import QtQuick
import Marlevo

// A field of the application step bound to one of the page's values and its check.
MortageCalculatorTextFormField {
    id: root
    required property MortgageApplicationPage page
    required property int valueField
    property bool showErrors: false

    width: parent ? parent.width : 343 * AppScale.widthFactor
    text: root.page.field(root.valueField).text
    forcedValidation: root.showErrors
    externalError: root.page.field(root.valueField).error
    onEdited: value => root.page.setText(root.valueField, value)
}

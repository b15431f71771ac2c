import QtQuick
import Marlevo

// A field of the application step bound to one of the page's values and its check.
MortageCalculatorTextFormField {
    id: root
    required property MortgageApplicationPage page
    required property int valueField
    property bool showErrors: false

    width: parent ? parent.width : 343 * AppScale.widthFactor
    text: (root.page.revision, root.page.text(root.valueField))
    forcedValidation: root.showErrors
    externalError: (root.page.revision, root.page.errorOf(root.valueField))
    onEdited: value => root.page.setText(root.valueField, value)
}

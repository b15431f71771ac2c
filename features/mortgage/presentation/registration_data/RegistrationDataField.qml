import QtQuick
import Marlevo

// A field of the registration data step bound to one of the page's values and its check.
CheckedFormTextField {
    id: root
    required property RegistrationDataPage page
    required property int valueField
    property bool showErrors: false
    property bool dateMask: false

    width: parent ? parent.width : 343 * AppScale.widthFactor
    keyboardType: root.dateMask ? Qt.ImhDigitsOnly : Qt.ImhNone
    formatters: root.dateMask ? [AppFormatters.BirthDateFormatter] : []
    text: root.page.field(root.valueField).text
    forcedValidation: root.showErrors
    externalError: root.page.field(root.valueField).error
    onEdited: value => root.page.setText(root.valueField, value)

    // A formatter writes the text itself, which ends the binding above: the page's value still
    // wins when it changes on its own (the end following the start).
    Connections {
        target: root.page
        function onFormChanged() {
            const value = root.page.field(root.valueField).text
            if (root.text !== value) root.text = value
        }
    }
}

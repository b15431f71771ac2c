import QtQuick
import Marlevo

// A field of the contact step bound to one of the page's values and its check.
FormEntryField {
    id: f
    required property ContactDataPage page
    required property int fieldId

    width: parent ? parent.width : 343 * AppScale.widthFactor
    externalError: f.page.revision >= 0 ? f.page.errorOf(f.fieldId) : ""
    forcedValidation: f.page.showErrors

    onTextChanged: f.page.setText(f.fieldId, f.text)
    Component.onCompleted: f.text = f.page.textOf(f.fieldId)
    Connections {
        target: f.page
        function onFormChanged() {
            const t = f.page.textOf(f.fieldId)
            if (f.text !== t) f.text = t
        }
    }
}

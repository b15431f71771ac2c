import QtQuick
import Marlevo

// One field of the personal data step, mirrored into the page object: the text goes there on every
// change and comes back masked; the page decides visibility, message and keyboard.
FormEntryField {
    id: f
    required property MortgagePersonalInfoPage page
    required property int fieldId

    width: parent ? parent.width : 343 * AppScale.widthFactor
    visible: f.page.revision >= 0 && f.page.fieldVisible(f.fieldId)
    externalError: f.page.revision >= 0 ? f.page.errorOf(f.fieldId) : ""
    forcedValidation: f.page.showErrors
    keyboardType: f.page.keyboard(f.fieldId)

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

import QtQuick
import Marlevo

// One field of the policyholder form, mirrored into the form object: the text goes there on every
// change, comes back masked, and the form decides visibility, message and keyboard.
FormEntryField {
    id: f
    required property ProductInsuredForm form
    required property int fieldId

    visible: f.form.revision >= 0 && f.form.fieldVisible(f.fieldId)
    externalError: f.form.revision >= 0 ? f.form.errorOf(f.fieldId, f.text) : ""
    forcedValidation: f.form.showErrors
    keyboardType: f.form.revision >= 0 ? f.form.keyboard(f.fieldId) : Qt.ImhNone
    textCapitalization: "sentences"

    onTextChanged: f.form.setText(f.fieldId, f.text)
    Component.onCompleted: f.text = f.form.textOf(f.fieldId)
    Connections {
        target: f.form
        function onChanged() {
            const t = f.form.textOf(f.fieldId)
            if (f.text !== t) f.text = t
        }
    }
}

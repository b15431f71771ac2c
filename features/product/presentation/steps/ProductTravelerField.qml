import QtQuick
import Marlevo

// One field of the traveller screen, mirrored into the form object: the text goes there on every
// change and comes back filtered; the form gives the message. Read-only while the traveller is
// the policyholder.
FormEntryField {
    id: f
    required property ProductTravelerForm form
    required property int fieldId

    readOnly: f.form.isInsured
    externalError: f.form.revision >= 0 ? f.form.errorOf(f.fieldId) : ""
    forcedValidation: f.form.showErrors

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

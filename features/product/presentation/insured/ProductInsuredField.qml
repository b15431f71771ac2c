import QtQuick
import Marlevo

// One field of the policyholder form: its state is the form's; the form decides the keyboard.
FieldStateEntryField {
    id: f
    required property ProductInsuredForm form
    required property int fieldId

    fieldState: f.form.field(f.fieldId)
    showErrors: f.form.showErrors
    keyboardType: f.form.revision >= 0 ? f.form.keyboard(f.fieldId) : Qt.ImhNone
    textCapitalization: "sentences"
}

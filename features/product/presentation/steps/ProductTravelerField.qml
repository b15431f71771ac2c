import QtQuick
import Marlevo

// One field of the traveller screen: its state is the form's. Read-only while the traveller is
// the policyholder.
FieldStateEntryField {
    id: f
    required property ProductTravelerForm form
    required property int fieldId

    fieldState: f.form.field(f.fieldId)
    showErrors: f.form.showErrors
    readOnly: f.form.isInsured
}

import QtQuick
import Marlevo

// One field of the personal data step: its state is the page's; the page decides the keyboard.
FieldStateEntryField {
    id: f
    required property MortgagePersonalInfoPage page
    required property int fieldId

    width: parent ? parent.width : 343 * AppScale.widthFactor
    fieldState: f.page.field(f.fieldId)
    showErrors: f.page.showErrors
    keyboardType: f.page.keyboard(f.fieldId)
}

import QtQuick
import Marlevo

// One field of a person form: its text is the form's controller for `fieldId` (a picker page may
// write it too), its message the form's check for the current kind, shown once edited or once
// `showErrors` is set; hidden while the form leaves the field out.
FormTextField {
    id: root
    required property OSAGOPersonFormBase form
    required property int fieldId
    property bool showErrors: false
    readonly property TextController controller: form.controller(fieldId)

    width: parent ? parent.width : 343 * AppScale.widthFactor
    visible: form.revision >= 0 && form.fieldVisible(fieldId)
    text: controller ? controller.text : ""
    externalError: form.revision >= 0 ? form.errorOf(fieldId, root.text) : ""
    forcedValidation: showErrors
    onEdited: value => { if (root.controller) root.controller.text = value }

    Connections {
        target: root.controller
        function onTextChanged() {
            if (root.controller && root.text !== root.controller.text) root.text = root.controller.text
        }
    }
}

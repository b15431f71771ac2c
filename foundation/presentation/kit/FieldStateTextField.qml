import QtQuick
import Marlevo

// A text field of a C++ form: its text, message and visibility are the form's FieldState for the
// field, and every edit goes back through it. The message shows once edited or once `showErrors`
// is set.
FormTextField {
    id: root
    required property FieldState fieldState
    property bool showErrors: false

    width: parent ? parent.width : 343 * AppScale.widthFactor
    visible: root.fieldState.shown
    text: root.fieldState.text
    externalError: root.fieldState.error
    forcedValidation: root.showErrors
    onEdited: value => root.fieldState.edit(value)

    // The form's text wins whenever the form changes it (a picker, a scan, a kind or chip that
    // empties fields), also where an assignment has ended the binding above.
    Connections {
        target: root.fieldState
        function onTextChanged() {
            if (root.text !== root.fieldState.text) root.text = root.fieldState.text
        }
    }
}

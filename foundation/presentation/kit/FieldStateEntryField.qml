import QtQuick
import Marlevo

// A travel-style text field of a C++ form: its message and visibility are the form's FieldState
// for the field. Every change of the text (the date mode's rewrite included) goes to the form, and
// the form's text wins: a mask or a refused character comes back at once.
FormEntryField {
    id: f
    required property FieldState fieldState
    property bool showErrors: false

    visible: f.fieldState.shown
    externalError: f.fieldState.error
    forcedValidation: f.showErrors

    function follow() {
        if (f.text !== f.fieldState.text) f.text = f.fieldState.text
    }
    onTextChanged: {
        // The form's own text is not handed back to it.
        if (f.text !== f.fieldState.text) f.fieldState.edit(f.text)
        f.follow()
    }
    Component.onCompleted: f.follow()
    // The form changes texts itself too (a scan, a picker, a document choice).
    Connections {
        target: f.fieldState
        function onTextChanged() { f.follow() }
    }
}

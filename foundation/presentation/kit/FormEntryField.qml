import QtQuick
import Marlevo

// The labelled entry field of the travel and mortgage forms (the form field with a reserved error
// line): `maxLength` limits the text without a counter, `initialValue` seeds it once, and with
// `isDate` the field is a date mask: a tap on the empty field shows the placeholder with the caret at the
// start, and every change of the user's rewrites the digits over the day, month and year letters
// with the caret after the last digit. `edited(text)` reports the change as the date mode wrote it.
FormTextField {
    id: root
    property bool isDate: false
    property int maxLength: -1
    property string initialValue

    textStyle: AppTextStyle.body1Regular
    // An empty line is kept under the field: a message does not move the fields below.
    reserveErrorLine: true
    // A date field is always full (digits over the placeholder letters) and its rewrite keeps it
    // at ten characters: a length limit would refuse every typed digit.
    field.maximumLength: maxLength > 0 && !isDate ? maxLength : 32767
    dateMask: isDate

    onTapped: {
        if (!root.isDate || root.text.length > 0) return
        root.text = DateMask.placeholder()
        root.field.cursorPosition = 0
        // The field's own press handling places the caret after this; put it back at the start.
        Qt.callLater(() => root.field.cursorPosition = 0)
    }
    Component.onCompleted: if (initialValue.length > 0) root.text = initialValue
}

import QtQuick
import QtQuick.Templates as T
import Marlevo

// The text input inside the kit's fields: the theme's text colours, no padding, no background.
// It keeps its accessible name in password mode. Qt 6.4 marks an input in password mode as a
// password edit whenever assistive technology turns on, and reports no name for a password edit,
// so the field would be announced unnamed. The mark is taken off again at once: assistive
// technology still learns the field is a password field (the item's own state says so from its
// echo mode), and it now hears which one.
T.TextField {
    Accessible.onPasswordEditChanged: if (Accessible.passwordEdit) Accessible.passwordEdit = false

    color: AppTheme.black
    selectionColor: AppTheme.selection
    selectedTextColor: AppTheme.black
    verticalAlignment: TextInput.AlignVCenter
    padding: 0
    implicitHeight: 24
    background: null
}

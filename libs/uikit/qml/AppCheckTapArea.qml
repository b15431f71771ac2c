import QtQuick

// The tap area of a check box (or, with `accessibleRole: Accessible.RadioButton`, a radio
// button). Assistive technology reads `checked`, and its toggle does what a tap does, as its
// press does: a screen reader may send either.
AppTapArea {
    id: area
    property bool checked: false

    accessibleRole: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: area.checked
    Accessible.onToggleAction: if (area.enabled) area.clicked(null)
}

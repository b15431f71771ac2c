import QtQuick

// The one way to make something tappable that is not a kit button: a MouseArea that assistive
// technology (and tests) see as a button with a name. The name is required: a tappable without
// one fails when it is made.
MouseArea {
    id: area
    required property string accessibleName
    property int accessibleRole: Accessible.Button

    Accessible.role: area.accessibleRole
    Accessible.name: area.accessibleName
    Accessible.focusable: true
    // Pressed by assistive technology as by a tap, and just as little while disabled.
    Accessible.onPressAction: if (area.enabled) area.clicked(null)
}

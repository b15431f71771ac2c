import QtQuick

// The one way to make something tappable that is not a kit button: a MouseArea that assistive
// technology (and tests) see as a button with a name. The name is required: a tappable without
// one fails when it is made. A card that opens something also gives the other lines a sighted
// user reads on it (`accessibleLines`): a reader moving from control to control hears them as
// the control's description, not only the title.
MouseArea {
    id: area
    required property string accessibleName
    property var accessibleLines: []
    property int accessibleRole: Accessible.Button

    Accessible.role: area.accessibleRole
    Accessible.name: area.accessibleName
    Accessible.description: (area.accessibleLines || []).filter(line => line && String(line).trim().length > 0).join(". ")
    Accessible.focusable: true
    // Pressed by assistive technology as by a tap, and just as little while disabled.
    Accessible.onPressAction: if (area.enabled) area.clicked(null)
}

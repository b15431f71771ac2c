import QtQuick
import Marlevo

// A text field that shows its mask behind what is typed: the typed text itself is invisible, and
// an overlay (touches pass through) draws the text built from the mask in C++ (MaskText): typed
// characters in black over the rest of the mask, the highlighted terms (found ignoring case) in
// grey. Nothing shows while the field is empty and unfocused, so the label reads as usual.
Item {
    id: root
    property alias text: field.text
    property alias label: field.label
    property alias validatorKind: field.validatorKind
    // A check the form object makes; shown after the first edit or once the form validates.
    property alias externalError: field.externalError
    property alias forcedValidation: field.forcedValidation
    property alias inputMethodHints: field.inputMethodHints
    property alias formatters: field.formatters
    property alias textStyle: field.textStyle
    property string mask
    property var highlightedTerms: []
    readonly property alias input: field.field
    // The inner text input, under the name every text field of the kit gives it.
    readonly property alias field: field.field
    readonly property alias hasError: field.hasError
    readonly property string shownText: MaskText.build(root.mask, field.text)
    signal edited(string text)

    function validate(): bool { return field.validate() }

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: field.implicitHeight

    AppTextField {
        id: field
        objectName: "maskInput"
        width: parent.width
        onEdited: function (value) { root.edited(value) }
    }
    Binding {
        target: field.field
        property: "color"
        value: "transparent"
    }
    Text {
        id: overlay
        objectName: "maskOverlay"
        x: 0
        y: 28 * AppScale.heightFactor
        width: root.width
        clip: true
        elide: Text.ElideNone
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignLeft
        font: field.textStyle.font
        visible: field.text.length > 0 || field.field.activeFocus
        textFormat: Text.StyledText
        text: visible ? MaskText.styled(root.mask, field.text, root.highlightedTerms, AppTheme.inactive, AppTheme.black) : ""
    }
}

import QtQuick
import Marlevo

// The text field of the bonus-malus form steps. `value` is the form's text (the field follows
// it whenever the form changes it, as it is); every change of the user's, typed or set by
// assistive technology, autofill or voice input, runs `formatters` (AppFormatters.Kind values, in
// order), then reports edited(text). The message comes from `validatorKind` (an AppValidators.Kind,
// -1 for none) or from `externalError` (a check the form object makes); it shows after the first
// edit or once `forcedValidation` is on, in at most two lines. A field with `pickerArrow` opens a
// picker on tapped() (or on the press action of assistive technology) and shows the forward arrow
// at its end.
Item {
    id: root
    property string label
    // What assistive technology calls the field, when the label alone would name two fields alike.
    property string accessibleName: label
    property alias value: link.text
    property alias text: input.text
    // The text field itself: focus, cursor, selection.
    property alias field: input
    property int validatorKind: -1
    property string externalError
    property list<int> formatters
    property bool readOnly: false
    property bool pickerArrow: false
    property int keyboardType: Qt.ImhNone
    property bool interacted: false
    property bool forcedValidation: false
    readonly property string errorText: (interacted || forcedValidation) ? validationMessage(input.text) : ""
    readonly property bool hasError: errorText.length > 0
    signal edited(string text)
    signal tapped()

    function validationMessage(text: string): string {
        if (validatorKind >= 0) {
            const own = AppValidators.validate(validatorKind, text)
            if (own.length > 0) return own
        }
        return externalError
    }

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: fieldArea.height + (hasError ? error.implicitHeight + 6 : 0)

    Item {
        id: fieldArea
        width: parent.width
        height: 56
        readonly property bool floating: input.activeFocus || input.text.length > 0

        AppText {
            objectName: "fieldLabel"
            // The field itself carries the label as its name.
            Accessible.ignored: true
            y: fieldArea.floating ? 4 : (fieldArea.height - height) / 2
            width: parent.width - (arrow.visible ? arrow.width + 4 : 0)
            text: root.label
            textStyle: fieldArea.floating ? AppTextStyle.body3Regular : AppTextStyle.body1Regular
            color: root.hasError ? AppTheme.brand : (input.activeFocus ? AppTheme.lineDark : AppTheme.inactive)
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            Behavior on y { NumberAnimation { duration: 120 } }
        }
        FieldInput {
            id: input
            objectName: "fieldInput"
            Accessible.name: root.accessibleName
            Accessible.readOnly: root.readOnly
            // What a tap does: the caret into an editable field, and tapped() (a picker opens).
            Accessible.onPressAction: {
                if (!root.enabled) return
                if (!root.readOnly) input.forceActiveFocus()
                root.tapped()
            }
            anchors.left: parent.left
            anchors.right: arrow.visible ? arrow.left : parent.right
            anchors.rightMargin: arrow.visible ? 4 : 0
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            readOnly: root.readOnly
            font: AppTextStyle.body1Regular.font
            inputMethodHints: root.keyboardType
            // Before the field's own handling, so a tap reaches the caller also on read-only fields.
            TapHandler {
                onTapped: root.tapped()
            }
        }
        FieldTextLink {
            id: link
            input: input
            formatters: root.formatters
            onEdited: value => {
                root.interacted = true
                root.edited(value)
            }
        }
        AppSvg {
            id: arrow
            objectName: "pickerArrow"
            visible: root.pickerArrow
            anchors.right: parent.right
            anchors.verticalCenter: input.verticalCenter
            image: Assets.icForward
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: input.activeFocus ? 2 : 1
            color: root.hasError ? AppTheme.brand : (input.activeFocus ? AppTheme.lineDark : AppTheme.lineLight)
        }
    }
    AppText {
        id: error
        objectName: "fieldError"
        anchors.top: fieldArea.bottom
        anchors.topMargin: 6
        width: parent.width
        visible: root.hasError
        text: root.errorText
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.brand
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}

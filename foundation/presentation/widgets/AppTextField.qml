import QtQuick
import Marlevo

// A text field with the theme's input look: floating label, an underline of 1 px (lineLight) that
// turns 2 px (lineDark) while focused, the assistive/error text in the brand red below.
// `validatorKind` (an AppValidators.Kind, with `validatorMessage` for the kinds that take one) or
// `externalError` (a check made elsewhere, e.g. by a form object) gives the error text, shown after
// the first edit or once validate() was called. Each change of the user's (typed, or set by
// assistive technology, autofill or voice input) goes through `formatters` (AppFormatters.Kind
// values, in order) before `edited` is told; a text the owner sets is shown as it is.
Item {
    id: root
    property alias text: link.text
    property string label
    // What assistive technology calls the field, when the label alone would not tell it.
    property string accessibleName: label
    property int validatorKind: -1
    property string validatorMessage
    property string externalError
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias field: input
    property textStyle textStyle: AppTextStyle.body2Regular
    property Component trailing: null
    property bool interacted: false
    property bool forcedValidation: false
    property list<int> formatters
    readonly property string errorText: (interacted || forcedValidation) ? currentError(input.text) : ""
    readonly property bool hasError: errorText.length > 0
    signal edited(string text)

    function currentError(value: string): string {
        if (validatorKind >= 0) return AppValidators.validate(validatorKind, value, validatorMessage)
        return externalError
    }
    // Shows the error from now on; true when the field is valid.
    function validate(): bool {
        forcedValidation = true
        return currentError(input.text).length === 0
    }

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: fieldArea.height + (hasError ? error.implicitHeight + 6 : 0)

    Item {
        id: fieldArea
        width: parent.width
        height: 56

        readonly property bool floating: input.activeFocus || input.text.length > 0

        AppText {
            id: labelText
            // The field itself carries the label as its name.
            Accessible.ignored: true
            x: 0
            y: fieldArea.floating ? 4 : (fieldArea.height - height) / 2
            text: root.label
            textStyle: fieldArea.floating ? AppTextStyle.body3Regular : AppTheme.inputDecoration.labelStyle
            color: root.hasError ? AppTheme.brand
                   : (input.activeFocus ? AppTheme.lineDark : AppTheme.inputDecoration.labelStyle.color)
            wrapMode: Text.NoWrap
            Behavior on y { NumberAnimation { duration: 120 } }
        }
        FieldInput {
            id: input
            Accessible.name: root.accessibleName
            anchors.left: parent.left
            anchors.right: trailingLoader.left
            anchors.rightMargin: trailingLoader.item ? 4 : 0
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            font: root.textStyle.font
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
        Loader {
            id: trailingLoader
            anchors.right: parent.right
            anchors.verticalCenter: input.verticalCenter
            sourceComponent: root.trailing
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            readonly property inputTheme deco: AppTheme.inputDecoration
            height: input.activeFocus ? deco.focusedBorderWidth : deco.enabledBorderWidth
            color: root.hasError ? AppTheme.brand : (input.activeFocus ? deco.focusedBorder : deco.enabledBorder)
        }
    }
    AppText {
        id: error
        anchors.top: fieldArea.bottom
        anchors.topMargin: 6
        width: parent.width
        visible: root.hasError
        text: root.errorText
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.inputDecoration.helperColor
    }
}

import QtQuick
import Marlevo

// The labelled field of the product forms. `text` is the field's text (its controller): a text the
// owner sets shows as it is; every change of the user's, typed or set by assistive technology,
// autofill or voice input, runs `formatters` (AppFormatters.Kind values, in order) and, with
// `dateMask`, the date mode, then reports edited(text). The error
// comes from `validatorKind` (an AppValidators.Kind, -1 for none) or from `externalError` (a check
// the form object makes) and shows after the first edit, or for every field once the form calls
// validate(); it takes at most two lines, and with `reserveErrorLine` its first line is kept free
// while there is none, so a message does not move what follows. A tap anywhere on the field
// reports tapped() (the picker fields open their picker).
Item {
    id: root
    property string label
    // What assistive technology calls the field, when the label alone would name two fields alike.
    property string accessibleName: label
    property alias text: link.text
    // The text field itself: focus, cursor, selection.
    property alias field: input
    property int validatorKind: -1
    property string externalError
    property list<int> formatters
    property bool readOnly: false
    property bool dropdown: false
    // "none", "sentences" (names, dates), "words" (every word of a name: the keyboard may
    // capitalise and the field upper-cases a typed word's first letter) or "characters" (series,
    // numbers, plates).
    property string textCapitalization: "none"
    property bool reserveErrorLine: false
    // The date mode of every change of the user's: digits over the day, month and year letters.
    property bool dateMask: false
    // An asset shown at the end when `dropdown` is off.
    property var suffixIcon: null
    // Replaces the suffix (the password field's eye button).
    property Component suffixComponent: null
    property bool autofocus: false
    // The keyboard kind as input-method hints (Qt.ImhDate, Qt.ImhEmailCharactersOnly, ...).
    property int keyboardType: Qt.ImhNone
    property alias echoMode: input.echoMode
    property string hint
    property color labelColor: AppTheme.inactive
    property textStyle textStyle: AppTextStyle.body1Regular
    property bool interacted: false
    property bool forcedValidation: false
    readonly property string errorText: (interacted || forcedValidation) ? validationMessage(input.text) : ""
    readonly property bool hasError: errorText.length > 0
    signal edited(string text)
    signal tapped()

    function validationMessage(value: string): string {
        if (validatorKind >= 0) return AppValidators.validate(validatorKind, value)
        return externalError
    }
    // Shows the message from now on; true when the field is valid.
    function validate(): bool {
        forcedValidation = true
        return validationMessage(input.text).length === 0
    }

    readonly property int capitalizationHints: textCapitalization === "characters" ? Qt.ImhUppercaseOnly
        : (textCapitalization === "sentences" || textCapitalization === "words" ? Qt.ImhNone : Qt.ImhNoAutoUppercase)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: fieldArea.height + (hasError ? Math.max(error.implicitHeight, reservedLine.height) + 6
                                                  : (reserveErrorLine ? reservedLine.height + 6 : 0))
    Component.onCompleted: if (autofocus) input.forceActiveFocus()

    Item {
        id: fieldArea
        width: parent.width
        height: 56
        readonly property bool floating: input.activeFocus || input.text.length > 0

        AppText {
            id: labelText
            // The field itself carries the label as its name.
            Accessible.ignored: true
            objectName: "fieldLabel"
            y: fieldArea.floating ? 4 : (fieldArea.height - height) / 2
            width: parent.width - (suffixLoader.item ? suffixLoader.width + 4 : 0)
            text: root.label
            textStyle: fieldArea.floating ? AppTextStyle.body3Regular : AppTextStyle.body1Regular
            color: root.hasError ? AppTheme.brand : (input.activeFocus ? AppTheme.lineDark : root.labelColor)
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
            anchors.right: suffixLoader.left
            anchors.rightMargin: suffixLoader.item ? 4 : 0
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            readOnly: root.readOnly
            font: root.textStyle.font
            color: root.enabled ? AppTheme.black : AppTheme.lineLight
            placeholderText: fieldArea.floating ? root.hint : ""
            placeholderTextColor: AppTheme.inactive
            inputMethodHints: root.keyboardType | root.capitalizationHints
            // Before the field's own handling, so a tap reaches the caller also on read-only fields.
            TapHandler {
                onTapped: root.tapped()
            }
        }
        FieldTextLink {
            id: link
            input: input
            formatters: root.formatters
            capitalizeWords: root.textCapitalization === "words"
            dateMask: root.dateMask
            onEdited: value => {
                root.interacted = true
                root.edited(value)
            }
        }
        Loader {
            id: suffixLoader
            objectName: "fieldSuffix"
            anchors.right: parent.right
            anchors.verticalCenter: input.verticalCenter
            sourceComponent: root.suffixComponent ? root.suffixComponent
                             : (root.dropdown ? dropdownIcon : (root.suffixIcon ? givenIcon : null))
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
        maximumLineCount: 2
    }
    // One line of the message's style: the room kept for it.
    AppText {
        id: reservedLine
        visible: false
        text: " "
        height: root.reserveErrorLine ? implicitHeight : 0
        textStyle: AppTextStyle.body3Regular
    }

    Component {
        id: dropdownIcon
        AppSvg {
            objectName: "dropdownIcon"
            image: Assets.icDropdown
            boxWidth: 13 * AppScale.widthFactor
            boxHeight: 8 * AppScale.heightFactor
        }
    }
    Component {
        id: givenIcon
        AppSvg {
            objectName: "suffixIcon"
            image: root.suffixIcon
            boxWidth: 15 * AppScale.heightFactor
            boxHeight: 15 * AppScale.heightFactor
        }
    }
}

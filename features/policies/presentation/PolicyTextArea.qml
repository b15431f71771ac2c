import QtQuick
import QtQuick.Templates as T
import Marlevo

// A labelled multi-line field with the kit's underline, for free text of at most `maxLength`
// characters (a character beyond it is not taken). `edited` reports every change the user makes.
Item {
    id: root
    property string label
    property string text
    property int maxLength: 1000
    property string errorText
    readonly property alias field: input
    signal edited(string text)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: labelText.implicitHeight + input.implicitHeight + 12 + (error.visible ? error.implicitHeight + 6 : 0)

    AppText {
        id: labelText
        // The field itself carries the label as its name.
        Accessible.ignored: true
        width: parent.width
        text: root.label
        textStyle: AppTextStyle.body3Regular
        color: root.errorText.length > 0 ? AppTheme.brand : AppTheme.lineDark
    }
    T.TextArea {
        id: input
        objectName: "fieldInput"
        Accessible.name: root.label
        anchors.top: labelText.bottom
        anchors.topMargin: 4
        width: parent.width
        padding: 0
        wrapMode: TextEdit.Wrap
        font: AppTextStyle.body2Regular.font
        color: AppTheme.black
        selectionColor: AppTheme.selection
        selectedTextColor: AppTheme.black
        background: null
        text: root.text
        onTextChanged: {
            if (text.length > root.maxLength) {
                remove(root.maxLength, text.length)
                return
            }
            if (text !== root.text) root.edited(text)
        }
    }
    Rectangle {
        anchors.top: input.bottom
        anchors.topMargin: 8
        width: parent.width
        readonly property inputTheme deco: AppTheme.inputDecoration
        height: input.activeFocus ? deco.focusedBorderWidth : deco.enabledBorderWidth
        color: root.errorText.length > 0 ? AppTheme.brand : (input.activeFocus ? deco.focusedBorder : deco.enabledBorder)
    }
    AppText {
        id: error
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.errorText.length > 0
        text: root.errorText
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.inputDecoration.helperColor
    }
}

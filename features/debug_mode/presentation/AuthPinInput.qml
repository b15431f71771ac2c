import QtQuick
import Marlevo

// Four one-digit cells over a text input whose own drawing is hidden. Anything but 0-9 is dropped
// as it is typed, pasted or set by assistive technology or autofill; the digits show in the cells;
// while the input has the focus a cursor bar stands in the first empty cell. `hasError` (set by the owner, no validation of its own) paints the cells red and
// shows the wrong-code line below them.
Column {
    id: root

    // The text controller: the digits entered so far (changed by typing and clear() only).
    readonly property alias text: input.text
    property bool hasError: false
    readonly property int cellCount: 4
    readonly property bool inputFocused: input.activeFocus
    readonly property Item inputItem: input

    // Four digits were entered.
    signal completed(string code)
    // The user changed the text, by any means (not emitted for clear()).
    signal edited(string text)

    function clear() {
        _accepted = ""
        input.text = ""
    }
    // The focus node: puts the focus (and the number keyboard) on the input.
    function forceInputFocus() {
        input.forceActiveFocus()
        root.inputMethod.show()
    }
    // The tools type Qt.inputMethod as a plain QObject: reach it through a var.
    readonly property var inputMethod: Qt.inputMethod

    property string _accepted: ""

    spacing: 0
    clip: true
    Behavior on height { NumberAnimation { duration: 180 } }
    height: implicitHeight

    Item {
        width: root.width
        height: cells.height

        // Over the cells and drawn in no colour, so assistive technology finds it where they are.
        TextInput {
            id: input
            objectName: "pinTextInput"
            anchors.fill: cells
            color: "transparent"
            selectionColor: "transparent"
            selectedTextColor: "transparent"
            cursorDelegate: Item {}
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
            Accessible.name: qsTr("a11y.code_cell")
            onTextChanged: {
                const digits = text.replace(/[^0-9]/g, "").slice(0, root.cellCount)
                if (digits !== text) {
                    text = digits
                    cursorPosition = digits.length
                }
                // A dropped character or a fifth digit changes nothing.
                if (digits === root._accepted) return
                root._accepted = digits
                root.edited(digits)
                if (digits.length === root.cellCount) root.completed(digits)
            }
        }

        Row {
            id: cells
            objectName: "pinCells"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            Repeater {
                model: root.cellCount
                Rectangle {
                    id: cell
                    required property int index
                    readonly property string digit: index < input.text.length ? input.text.charAt(index) : ""
                    objectName: "pinCell" + index
                    width: 48
                    height: 56
                    color: AppTheme.white
                    border.width: 1
                    border.color: root.hasError ? AppTheme.error : AppTheme.pinBorder

                    AppText {
                        objectName: "pinDigit"
                        anchors.centerIn: parent
                        text: cell.digit
                        textStyle: AppTextStyle.body2Regular.withSize(24)
                        color: AppTheme.black
                    }
                    Rectangle {
                        objectName: "pinCursor"
                        anchors.centerIn: parent
                        width: 1
                        height: 28
                        color: AppTheme.pinText
                        visible: input.activeFocus && cell.index === Math.min(input.text.length, root.cellCount - 1)
                                 && cell.digit === ""
                    }
                    AppTapArea {
                        // The input under the cells is what assistive technology reaches.
                        Accessible.ignored: true
                        accessibleName: qsTr("a11y.code_cell")
                        anchors.fill: parent
                        onClicked: root.forceInputFocus()
                    }
                }
            }
        }
    }

    Item {
        width: root.width
        height: errorText.visible ? errorText.implicitHeight + 8 : 0
        AppText {
            id: errorText
            objectName: "pinErrorText"
            visible: root.hasError
            x: 4
            y: 8
            width: parent.width - 4
            text: qsTr("debug_tools.wrong_code")
            textStyle: AppTextStyle.body2Regular.withSize(12)
            color: AppTheme.error
        }
    }
}

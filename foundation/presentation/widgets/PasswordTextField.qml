import QtQuick
import Marlevo

// The password input: label "password", hidden text with an eye button that shows or hides it
// (the text and the cursor stay), and the empty-field check after the first edit or validate().
// `initialText` seeds the field; `edited(text)` reports every change.
AppTextField {
    id: root
    property string initialText
    property bool hidden: true

    label: qsTr("password")
    echoMode: hidden ? TextInput.Password : TextInput.Normal
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
    validatorKind: AppValidators.PasswordValidator
    Component.onCompleted: if (initialText.length > 0) text = initialText

    trailing: Component {
        Item {
            implicitWidth: 40
            implicitHeight: 40
            AppSvg {
                anchors.centerIn: parent
                image: root.hidden ? Assets.icShowObscureText : Assets.icHideObscureText
                boxWidth: 24
                boxHeight: 24
            }
            AppTapArea {
                objectName: "eyeButton"
                anchors.fill: parent
                accessibleName: root.hidden ? qsTr("a11y.show_password") : qsTr("a11y.hide_password")
                onClicked: root.hidden = !root.hidden
            }
        }
    }
}

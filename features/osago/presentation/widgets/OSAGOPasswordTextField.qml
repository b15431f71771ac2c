import QtQuick
import Marlevo

// The hidden-text field of the e-mail code: label "password", required, an eye button that shows
// or hides the text (starts hidden).
FormTextField {
    id: root
    property bool obscured: true

    label: qsTr("password")
    textStyle: AppTextStyle.body2Regular
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    keyboardType: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    validatorKind: AppValidators.PasswordValidator

    suffixComponent: Component {
        Item {
            implicitWidth: 40
            implicitHeight: 40
            AppSvg {
                objectName: "obscureIcon"
                anchors.centerIn: parent
                image: root.obscured ? Assets.icShowObscureText : Assets.icHideObscureText
                boxWidth: 24
                boxHeight: 24
            }
            AppTapArea {
                objectName: "obscureButton"
                anchors.fill: parent
                accessibleName: root.obscured ? qsTr("a11y.show_password") : qsTr("a11y.hide_password")
                onClicked: root.obscured = !root.obscured
            }
        }
    }
}

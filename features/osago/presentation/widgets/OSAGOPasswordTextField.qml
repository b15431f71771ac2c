import QtQuick
import Marlevo

// The hidden-text field of the e-mail code: label "password", required, an eye button that shows
// or hides the text (starts hidden).
OSAGOTextFormField {
    id: root
    property bool obscured: true

    label: qsTr("password")
    textStyle: AppTextStyle.body2Regular
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    keyboardType: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    validator: "passwordValidator"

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
            MouseArea {
                objectName: "obscureButton"
                anchors.fill: parent
                onClicked: root.obscured = !root.obscured
            }
        }
    }
}

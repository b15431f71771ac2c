import QtQuick
import Marlevo

// The code field of the travel e-mail confirmation: label "password", required, one line, the
// text hidden until the eye button shows it (the text stays as typed).
FormEntryField {
    id: root
    property bool obscured: true

    label: qsTr("password")
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    keyboardType: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
    textCapitalization: "none"
    externalError: ProductFields.emptyMessage(root.text)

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

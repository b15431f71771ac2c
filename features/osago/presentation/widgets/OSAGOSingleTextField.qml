import QtQuick
import Marlevo

// One field on a white band: the search field above the vehicle lists, or a single value with a
// validator (an AppValidators.Kind) or an error the form decides (externalError).
Rectangle {
    id: root
    property string label
    property string hint
    property alias text: field.text
    property alias field: field
    property int keyboardType: Qt.ImhNone
    property alias formatters: field.formatters
    property int validatorKind: -1
    property string externalError
    signal edited(string text)

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: field.implicitHeight + 18
    color: AppTheme.white

    FormTextField {
        id: field
        objectName: "singleField"
        x: 16
        width: root.width - 32
        label: root.label
        labelColor: AppTheme.inactive
        hint: root.hint
        keyboardType: root.keyboardType
        validatorKind: root.validatorKind
        externalError: root.externalError
        onEdited: value => root.edited(value)
    }
}

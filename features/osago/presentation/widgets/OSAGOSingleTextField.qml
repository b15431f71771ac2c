import QtQuick
import Marlevo

// One field on a white band: the search field above the vehicle lists, or a single value with a
// validator (function(text) returning an error text or "").
Rectangle {
    id: root
    property string label
    property string hint
    property alias text: field.text
    property alias field: field
    property int keyboardType: Qt.ImhNone
    property var validator: null
    signal edited(string text)

    implicitWidth: parent ? parent.width : AppScale.w(375)
    implicitHeight: field.implicitHeight + 18
    color: AppTheme.white

    OSAGOTextFormField {
        id: field
        objectName: "singleField"
        x: 16
        width: root.width - 32
        label: root.label
        labelColor: AppTheme.inactive
        hint: root.hint
        keyboardType: root.keyboardType
        validator: root.validator
        onEdited: value => root.edited(value)
    }
}

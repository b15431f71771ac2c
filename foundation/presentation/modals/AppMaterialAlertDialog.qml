import QtQuick
import Marlevo

// The Material-look alert: title, a message (or `contentComponent`), and text buttons in the
// brand red, upper-case, at the right. `actions`: [{text, value, destructive?}].
Rectangle {
    id: root
    property string title
    property string text
    property Component contentComponent: null
    property var actions: []
    signal actionTriggered(var value)

    implicitWidth: 312
    implicitHeight: column.implicitHeight
    radius: 4
    color: AppTheme.white

    Column {
        id: column
        width: parent.width
        topPadding: 24
        bottomPadding: 8
        spacing: 16
        AppText {
            x: 24
            width: parent.width - 48
            visible: root.title.length > 0
            text: root.title
            textFormat: Text.PlainText
            textStyle: AppTextStyle.headline4Medium
        }
        Loader {
            x: 24
            width: parent.width - 48
            sourceComponent: root.contentComponent ? root.contentComponent : messageText
            visible: root.contentComponent !== null || root.text.length > 0
        }
        // Actions sit at the right end in the order given (the last one rightmost); a row that
        // does not fit wraps.
        Flow {
            layoutDirection: Qt.RightToLeft
            x: 8
            width: parent.width - 16
            spacing: 8
            Repeater {
                model: root.actions ? root.actions.slice().reverse() : []
                delegate: AppSmallButton {
                    required property var modelData
                    objectName: "dialogAction" + String(modelData.value)
                    text: String(modelData.text).toUpperCase()
                    textStyle: AppTextStyle.body2Bold
                    color: AppTheme.brand
                    margin: ({ left: 8, top: 10, right: 8, bottom: 10 })
                    onClicked: root.actionTriggered(modelData.value)
                }
            }
        }
    }
    Component {
        id: messageText
        AppText {
            text: root.text
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body1Regular
            color: AppTheme.lineDark
        }
    }
}

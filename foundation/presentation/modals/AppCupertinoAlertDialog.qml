import QtQuick
import Marlevo

// The iOS-look alert: centred bold title and message, actions below a hairline, side by side
// (two) or stacked. `actions`: [{text, value, destructive?, textStyle?}]; destructive ones are
// red; an action's own textStyle (with its colour) replaces both.
Rectangle {
    id: root
    property string title
    property string text
    property textStyle titleTextStyle: AppTextStyle.make(17, 600, 1.3)
    property textStyle textTextStyle: AppTextStyle.make(13, 400, 1.35)
    property Component contentComponent: null
    property var actions: []
    signal actionTriggered(var value)

    implicitWidth: 270
    implicitHeight: texts.implicitHeight + buttons.implicitHeight
    radius: 14
    color: AppTheme.iosDialogBackground
    clip: true

    Column {
        id: texts
        width: parent.width
        topPadding: 19
        bottomPadding: 19
        spacing: 4
        AppText {
            x: 16
            width: parent.width - 32
            visible: root.title.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            textStyle: root.titleTextStyle
        }
        Loader {
            x: 16
            width: parent.width - 32
            sourceComponent: root.contentComponent ? root.contentComponent : messageText
            visible: root.contentComponent !== null || root.text.length > 0
        }
    }
    Grid {
        id: buttons
        anchors.top: texts.bottom
        width: parent.width
        columns: root.actions.length === 2 ? 2 : 1
        Repeater {
            model: root.actions
            delegate: Item {
                id: action
                required property var modelData
                required property int index
                width: buttons.columns === 2 ? root.width / 2 : root.width
                height: 44
                Rectangle { width: parent.width; height: 0.5; color: AppTheme.iosSeparator }
                Rectangle {
                    visible: buttons.columns === 2 && action.index === 1
                    width: 0.5
                    height: parent.height
                    color: AppTheme.iosSeparator
                }
                AppText {
                    Accessible.ignored: true
                    readonly property bool ownStyle: action.modelData.textStyle !== undefined
                    objectName: "dialogActionText" + String(action.modelData.value)
                    anchors.centerIn: parent
                    text: String(action.modelData.text)
                    textStyle: ownStyle ? action.modelData.textStyle : AppTextStyle.make(17, action.modelData.destructive ? 400 : 600, 0)
                    color: ownStyle ? (textStyle.hasColor ? textStyle.color : AppTheme.black)
                                    : action.modelData.destructive ? AppTheme.iosDestructive : AppTheme.iosAction
                    wrapMode: Text.NoWrap
                }
                AppTapArea {
                    accessibleName: String(action.modelData.text)
                    objectName: "dialogAction" + String(action.modelData.value)
                    anchors.fill: parent
                    onClicked: root.actionTriggered(action.modelData.value)
                }
            }
        }
    }
    Component {
        id: messageText
        AppText {
            horizontalAlignment: Text.AlignHCenter
            text: root.text
            textFormat: Text.PlainText
            textStyle: root.textTextStyle
        }
    }
}

import QtQuick
import Marlevo

// The information dialog of Overlays.showInfoDialog: the title, the content and one "accept"
// action, in the iOS look on iOS and the Material look elsewhere. Accepting closes the dialog
// (with true) and nothing else.
AppPlatformedBuilder {
    id: root
    property var modal: null
    property string title
    property string text
    property Component contentComponent: null

    function accept(value) { if (root.modal) root.modal.close(value) }

    iosComponent: Component {
        AppCupertinoAlertDialog {
            title: root.title
            text: root.text
            contentComponent: root.contentComponent
            actions: [{ text: qsTr("accept"), value: true }]
            onActionTriggered: value => root.accept(value)
        }
    }
    otherComponent: Component {
        AppMaterialAlertDialog {
            title: root.title
            text: root.text
            contentComponent: root.contentComponent
            actions: [{ text: qsTr("accept"), value: true }]
            onActionTriggered: value => root.accept(value)
        }
    }
}

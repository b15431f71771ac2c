import QtQuick
import QtQuick.Controls
import Marlevo

// A row that reveals a delete action when swiped to the left: the caption on a full-height
// brand-red background. A tap on it closes the row and then reports `deleteRequested`.
SwipeDelegate {
    id: root
    property string deleteText: qsTr("delete")
    default property alias content: holder.data
    signal deleteRequested()

    function requestDelete() {
        root.swipe.close()
        root.deleteRequested()
    }

    padding: 0
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: holder.childrenRect.height
    background: null

    contentItem: Item {
        id: holder
    }
    swipe.right: Rectangle {
        width: Math.max(96 * AppScale.widthFactor, caption.implicitWidth + 32 * AppScale.widthFactor)
        height: root.height
        anchors.right: parent.right
        color: AppTheme.brand
        // A swiped-open delegate keeps the touches on its revealed item for itself (it may be
        // swiped closed again): a tap reaches the item only through the attached signal.
        SwipeDelegate.onClicked: root.requestDelete()
        AppText {
            id: caption
            anchors.centerIn: parent
            text: root.deleteText
            textStyle: AppTextStyle.body2Bold
            color: AppTheme.white
            wrapMode: Text.NoWrap
        }
        AppTapArea {
            accessibleName: root.deleteText
            anchors.fill: parent
            // Assistive technology only: touches go to the attached signal above.
            acceptedButtons: Qt.NoButton
            onClicked: root.requestDelete()
        }
    }
}

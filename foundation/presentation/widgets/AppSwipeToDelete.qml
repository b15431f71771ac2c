import QtQuick
import QtQuick.Controls
import Marlevo

// A row that reveals a delete action (AppSwipeDeleteAction) when swiped to the left. A tap on the
// action closes the row and then reports `deleteRequested`. A tap on the row reports `clicked`, as
// does the press action of assistive technology (the template ignores that action).
SwipeDelegate {
    id: root
    property string deleteText: qsTr("delete")
    default property alias content: holder.data
    signal deleteRequested()

    function requestDelete() {
        root.swipe.close()
        root.deleteRequested()
    }
    function connectAction(action: AppSwipeDeleteAction) {
        if (action) action.activated.connect(root.requestDelete)
    }

    Accessible.onPressAction: root.clicked()
    padding: 0
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: holder.childrenRect.height
    background: null

    contentItem: Item {
        id: holder
    }
    swipe.right: AppSwipeDeleteAction {}
    // The revealed action is made when a swipe starts: wired and captioned from here.
    swipe.onRightItemChanged: root.connectAction(root.swipe.rightItem)
    Binding {
        target: root.swipe.rightItem
        property: "text"
        value: root.deleteText
        when: root.swipe.rightItem !== null
    }
}

import QtQuick
import Marlevo

// The rows of a vehicle step (OSAGOVehicleListModel): forward tiles with the earlier choice
// marked, a letter band before each group of a grouped list, dividers between rows. Without rows
// it shows the message `emptyKey` names. A ListView: only the rows in view are made; without a
// height of its own it is as tall as its rows. `header` scrolls with the rows.
Item {
    id: root
    property OSAGOVehicleListModel model: null
    property string emptyKey
    property alias header: list.header
    property alias bottomMargin: list.bottomMargin
    signal tapped(int position)

    readonly property int count: model ? model.count : 0

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: count > 0 ? Math.max(list.contentHeight, 1)
                              : (list.headerItem ? list.headerItem.height : 0) + (emptyText.visible ? emptyText.implicitHeight + 32 : 0)
    // Rows show with the change that brings them, not a frame later. The view gets its rows once
    // the list is made: until then the list's size is its implicit one, which follows the rows,
    // and a layout then would make every row of the model.
    onCountChanged: if (made.complete) list.forceLayout()
    Component.onCompleted: made.complete = true

    QtObject {
        id: made
        property bool complete: false
    }

    ListView {
        id: list
        objectName: "listView"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: made.complete ? root.model : null
        delegate: LetterRow {
            required property bool previous
            marked: previous
            onTapped: position => root.tapped(position)
        }

        AppText {
            id: emptyText
            objectName: "emptyListText"
            visible: root.count === 0 && root.emptyKey.length > 0
            x: 16
            y: (list.headerItem ? list.headerItem.height : 0) + 16
            width: list.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: root.emptyKey.length > 0 ? qsTr(root.emptyKey) : ""
            textStyle: KitTextStyles.emptyListTextStyle
        }
    }
}

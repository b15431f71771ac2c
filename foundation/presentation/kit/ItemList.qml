import QtQuick
import Marlevo

// A plain list of picked-item values as forward tiles with dividers. `model`: any list model with
// a "name" role (a holder's list, or a SearchFilterModel over it); itemTapped reports the row in
// that model. `previousName` marks the item chosen earlier. Without items it says why: nothing
// matches the search, or the list is empty. A ListView: only the rows in view are made. Without a
// height of its own it is as tall as its rows; `header` scrolls with them.
Item {
    id: root
    property var model: null
    property string searchText
    property string previousName
    property alias header: list.header
    signal itemTapped(int position)

    // The model's own count, which changes with the rows (the view's follows at its next layout).
    readonly property int count: model && model.count !== undefined ? model.count : list.count
    readonly property string emptyKey: count > 0 ? "" : (searchText.length > 0 ? "not_everything_found" : "list_is_empty")

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: count > 0 ? Math.max(list.contentHeight, 1) : (list.headerItem ? list.headerItem.height : 0) + emptyText.implicitHeight + 32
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
            required property int index
            position: index
            letter: ""
            header: false
            divider: index > 0
            marked: root.previousName.length > 0 && name === root.previousName
            onTapped: position => root.itemTapped(position)
        }

        AppText {
            id: emptyText
            objectName: "emptyListText"
            visible: root.count === 0
            x: 16
            y: (list.headerItem ? list.headerItem.height : 0) + 16
            width: list.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: root.emptyKey.length > 0 ? qsTr(root.emptyKey) : ""
            textStyle: KitTextStyles.emptyListTextStyle
        }
    }
}

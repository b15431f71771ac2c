import QtQuick
import Marlevo

// The list of picked-item values grouped under first letters (makes, countries): a letter band
// opens each group, dividers separate the items of one group (the grouping is the model's).
// `model`: any list model with a "name" role, sorted by the caller (a holder's list, or a
// SearchFilterModel over it), or `rows`: entries grouped already (a view model's
// AlphabetListModel), shown as they are; itemTapped reports the row. `previousName` marks the
// item chosen earlier; `rowsShown` false leaves only the header. Same empty texts as ItemList.
// A ListView: only the rows in view are made, and a search changes rows, never rebuilds them all.
Item {
    id: root
    property var model: null
    property AlphabetListModel rows: null
    property string searchText
    property string previousName
    property bool rowsShown: true
    property alias header: list.header
    signal itemTapped(int position)

    readonly property AlphabetListModel shownRows: rows ? rows : groups
    readonly property int count: shownRows.count
    readonly property string emptyKey: count > 0 ? "" : (searchText.length > 0 ? "not_everything_found" : "list_is_empty")

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: count > 0 && rowsShown ? Math.max(list.contentHeight, 1)
                                          : (list.headerItem ? list.headerItem.height : 0) + emptyText.implicitHeight + 32
    // Rows show with the change that brings them, not a frame later. The view gets its rows once
    // the list is made: until then the list's size is its implicit one, which follows the rows,
    // and a layout then would make every row of the model.
    onCountChanged: if (made.complete) list.forceLayout()
    Component.onCompleted: made.complete = true

    QtObject {
        id: made
        property bool complete: false
    }

    AlphabetListModel {
        id: groups
        source: root.rows ? null : root.model
    }

    ListView {
        id: list
        objectName: "listView"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: made.complete && root.rowsShown ? root.shownRows : null
        delegate: LetterRow {
            marked: root.previousName.length > 0 && name === root.previousName
            onTapped: position => root.itemTapped(position)
        }

        AppText {
            id: emptyText
            objectName: "emptyListText"
            visible: root.rowsShown && root.count === 0
            x: 16
            y: (list.headerItem ? list.headerItem.height : 0) + 16
            width: list.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: root.emptyKey.length > 0 ? qsTr(root.emptyKey) : ""
            textStyle: KitTextStyles.emptyListTextStyle
        }
    }
}

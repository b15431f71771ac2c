import QtQuick
import Marlevo

// What scrolls above the rows of a vehicle step's list: the nameplate of the picks so far (when the
// step has one), the title and, with `searchShown`, the search field (make and model).
Column {
    id: header
    required property OSAGOVehicleStep step
    property bool searchShown: false

    width: ListView.view ? ListView.view.width : 0

    OSAGOInfoNameplate {
        objectName: "nameplate"
        visible: header.step.nameplateTexts.length > 0
        width: parent.width
        categoryId: header.step.categoryId
        texts: header.step.nameplateTexts
    }
    OSAGOTitle {
        objectName: "stepTitle"
        width: parent.width
        text: qsTr(header.step.titleKey).toUpperCase()
    }
    OSAGOSingleTextField {
        objectName: "searchField"
        visible: header.searchShown
        width: parent.width
        label: qsTr("enter_or_select_from_the_list")
        text: header.step.searchText
        onEdited: value => header.step.searchText = value
    }
}

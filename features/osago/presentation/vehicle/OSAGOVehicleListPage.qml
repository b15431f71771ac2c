import QtQuick
import Marlevo

// The body of the list steps of the vehicle chain: the spinner while the list loads, otherwise the
// nameplate of the picks so far (when the step has one), the title, the search field (make and
// model) and the rows. Everything shown comes from the step's view model.
Item {
    id: root
    required property OSAGOVehicleListStep step
    property var router: null
    property bool searchShown: false
    readonly property bool nameplateShown: step.nameplateTexts.length > 0

    OSAGOScaffold {
        anchors.fill: parent
        router: root.router
        outHidden: false
        titleShown: true

        Item {
            anchors.fill: parent

            AppProgressIndicator {
                objectName: "stepProgress"
                anchors.centerIn: parent
                visible: root.step.waiting
            }

            Flickable {
                id: flick
                objectName: "stepList"
                anchors.fill: parent
                visible: !root.step.waiting
                contentHeight: content.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: content
                    width: flick.width
                    bottomPadding: 24 * AppScale.heightFactor

                    OSAGOInfoNameplate {
                        objectName: "nameplate"
                        visible: root.nameplateShown
                        width: parent.width
                        categoryId: root.step.categoryId
                        texts: root.step.nameplateTexts
                    }
                    OSAGOTitle {
                        objectName: "stepTitle"
                        width: parent.width
                        text: qsTr(root.step.titleKey).toUpperCase()
                    }
                    OSAGOSingleTextField {
                        id: search
                        objectName: "searchField"
                        visible: root.searchShown
                        width: parent.width
                        label: qsTr("enter_or_select_from_the_list")
                        text: root.step.searchText
                        onEdited: value => root.step.searchText = value
                    }
                    OSAGOVehicleList {
                        objectName: "stepRows"
                        width: parent.width
                        model: root.step.items
                        emptyKey: root.step.emptyKey
                        onTapped: position => root.step.tap(position)
                    }
                }
            }
        }
    }
}

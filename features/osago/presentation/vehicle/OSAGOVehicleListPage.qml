import QtQuick
import Marlevo

// The body of the list steps of the vehicle chain: the spinner while the list loads, otherwise the
// nameplate of the picks so far (when the step has one), the title, the search field (make and
// model) and the rows, scrolling together. Everything shown comes from the step's view model.
Item {
    id: root
    required property OSAGOVehicleListStep step
    property var router: null
    property bool searchShown: false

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

            OSAGOVehicleList {
                objectName: "stepList"
                anchors.fill: parent
                visible: !root.step.waiting
                model: root.step.items
                emptyKey: root.step.emptyKey
                bottomMargin: 24 * AppScale.heightFactor
                header: OSAGOVehicleListHeader {
                    step: root.step
                    searchShown: root.searchShown
                }
                onTapped: position => root.step.tap(position)
            }
        }
    }
}

import QtQuick
import Marlevo

// The year step: the nameplate of make and model, the title and the list of years (this year and
// the nineteen before it, then "previously"). A tap records the year and opens the next step.
Item {
    id: screen
    objectName: "OSAGOYearOfIssueScreen"

    required property OSAGOYearOfIssueViewModel viewModel
    property RoutePage routePage: null

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.routePage ? screen.routePage.router : null
        outHidden: false
        titleShown: true

        OSAGOVehicleList {
            objectName: "stepList"
            anchors.fill: parent
            model: screen.viewModel.items
            bottomMargin: 24 * AppScale.heightFactor
            header: OSAGOVehicleListHeader { step: screen.viewModel }
            onTapped: position => screen.viewModel.tap(position)
        }
    }
}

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

        Flickable {
            id: flick
            objectName: "stepList"
            anchors.fill: parent
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: content
                width: flick.width
                bottomPadding: 24 * AppScale.heightFactor

                OSAGOInfoNameplate {
                    objectName: "nameplate"
                    width: parent.width
                    categoryId: screen.viewModel.categoryId
                    texts: screen.viewModel.nameplateTexts
                }
                OSAGOTitle {
                    objectName: "stepTitle"
                    width: parent.width
                    text: qsTr(screen.viewModel.titleKey).toUpperCase()
                }
                OSAGOVehicleList {
                    objectName: "stepRows"
                    width: parent.width
                    model: screen.viewModel.items
                    onTapped: position => screen.viewModel.tap(position)
                }
            }
        }
    }
}

import QtQuick
import Marlevo

// The flow's first page: the requests filed earlier as cards (a spinner while they load, the
// empty state when there are none, the message and another try when the load failed) and the
// button for a new request floating at the bottom. The back arrow leaves the flow.
Rectangle {
    id: screen
    objectName: "PreviousKBMRequestsListScreen"
    property RoutePage routePage: null
    required property PreviousKBMRequestsListModel model
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("previous_kbm_disagreement_requests")
        backArrow: true
        alwaysStyled: true
        router: screen.router
    }

    Item {
        id: body
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        AppProgressIndicator {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: screen.model.loading
        }

        EmptyKbmRequestListWidget {
            anchors.fill: parent
            visible: screen.model.empty
        }

        KBMLoadError {
            objectName: "historyError"
            anchors.centerIn: parent
            width: parent.width - 32 * AppScale.widthFactor
            visible: screen.model.failed
            message: screen.model.errorMessage
            onRetry: screen.model.retry()
        }

        Flickable {
            id: list
            objectName: "requestList"
            anchors.fill: parent
            visible: !screen.model.loading && !screen.model.failed && !screen.model.empty
            contentHeight: cards.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: cards
                x: 16 * AppScale.widthFactor
                width: list.width - 32 * AppScale.widthFactor
                topPadding: 16 * AppScale.heightFactor
                spacing: 16 * AppScale.heightFactor
                Repeater {
                    model: screen.model.rows
                    // The tap is wired here, outside the delegate, where the screen's model is in scope.
                    onItemAdded: (index, item) => {
                        const card = item as PreviousKMBRequestCard
                        if (card) card.opened.connect(number => screen.model.openRequest(number))
                    }
                    delegate: PreviousKMBRequestCard {
                        required property kbmRequestCard modelData
                        required property int index
                        objectName: "requestCard" + index
                        width: parent ? parent.width : implicitWidth
                        entry: modelData
                    }
                }
                // The last card keeps clear of the floating button (70 below it, not 16).
                Item { width: 1; height: 54 * AppScale.heightFactor }
            }
        }

        AppLargeButton {
            objectName: "newRequestButton"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 * AppScale.widthFactor }
            fillWidth: false
            text: qsTr("new_request")
            onClicked: screen.model.newRequest()
        }
    }
}

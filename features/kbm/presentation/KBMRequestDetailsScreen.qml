import QtQuick
import Marlevo

// The details of one request as the insurer keeps them: each chapter's caption, then its parts
// (a caption over its value, a thin line under). A spinner while loading; a failed load shows its
// message and another try.
Rectangle {
    id: screen
    objectName: "KBMRequestDetailsScreen"
    property RoutePage routePage: null
    required property KBMRequestDetailsModel model
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("statement_of_disagreement_with_kbm")
        backArrow: true
        alwaysStyled: true
        router: screen.router
    }

    Item {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        AppProgressIndicator {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: screen.model.loading
        }

        KBMLoadError {
            objectName: "detailsError"
            anchors.centerIn: parent
            width: parent.width - 32 * AppScale.widthFactor
            visible: screen.model.failed
            message: screen.model.errorMessage
            onRetry: screen.model.load()
        }

        Flickable {
            id: list
            objectName: "detailsList"
            anchors.fill: parent
            visible: !screen.model.loading && !screen.model.failed
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: rows
                x: 16 * AppScale.widthFactor
                width: list.width - 32 * AppScale.widthFactor
                bottomPadding: 24 * AppScale.heightFactor
                Repeater {
                    model: screen.model.rows
                    delegate: KBMDetailsRowItem {}
                }
            }
        }
    }
}

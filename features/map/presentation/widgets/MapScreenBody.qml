import QtQuick
import Marlevo

// What the offices and clinics pages show under their app bar: the chips once they have loaded,
// then the progress until the places arrive, the error view with a retry when the first load
// failed, or the map and list tabs.
Item {
    id: root
    required property MapScreenController controller
    readonly property MapCubit places: controller.mapCubit

    FilterBar {
        id: chips
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: root.controller.filterCubit.ready
        height: visible ? 45 * AppScale.heightFactor : 0
        filterCubit: root.controller.filterCubit
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }

        AppProgressIndicator {
            objectName: "mapProgress"
            anchors.centerIn: parent
            visible: root.places.loading
        }

        Column {
            objectName: "mapError"
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 24
            visible: root.places.failed
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.places.errorMessage
                textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
            }
            AppLargeButton {
                objectName: "mapRetryButton"
                text: qsTr("retry")
                Accessible.name: qsTr("retry")
                onClicked: root.places.retry()
            }
        }

        Loader {
            anchors.fill: parent
            active: !root.places.loading && !root.places.failed
            sourceComponent: MapTabController { controller: root.controller }
        }
    }
}

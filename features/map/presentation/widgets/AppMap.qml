import QtQuick
import Marlevo

// The map tab: the map with the place markers and the button that goes to the user's position.
Item {
    id: root
    required property AppMapController controller

    Component.onCompleted: root.controller.start()

    AppMapWrapper {
        anchors.fill: parent
        camera: root.controller.camera
        markerModel: root.controller.actions.markerModel
        onMapReady: root.controller.onMapReady()
    }

    Rectangle {
        id: locationButton
        objectName: "locationButton"
        width: 40; height: 40; radius: 20
        color: AppTheme.white
        border.color: AppTheme.separator
        anchors.right: parent.right
        anchors.rightMargin: 8
        // Centred in the height that leaves 60 free at the bottom.
        y: (parent.height - 60 - height) / 2
        AppSvg {
            anchors.centerIn: parent
            image: "res/assets/svg/ic_location.svg"
            boxWidth: 19 * AppScale.widthFactor
            boxHeight: 19 * AppScale.widthFactor
        }
        AppTapArea {
            accessibleName: qsTr("my_location")
            anchors.fill: parent
            onClicked: root.controller.onPressedFab()
        }
    }
}

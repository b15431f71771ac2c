import QtQuick
import QtQuick.Controls
import QtMultimedia
import Marlevo

// The camera of the OSAGO photos: the live picture, a shot button and a close cross. The page
// closes with the photo (or with the camera's failure) as its result (the model ends it).
Page {
    id: screen
    objectName: "OSAGOCameraPage"

    required property OSAGOCameraPageModel model
    property RoutePage routePage: null

    background: Rectangle { color: "black" }
    focus: true

    Component.onCompleted: {
        model.attachPreview(videoOutput)
        model.startCamera()
    }
    Keys.onBackPressed: (event) => { screen.model.cancel(); event.accepted = true }
    Keys.onEscapePressed: (event) => { screen.model.cancel(); event.accepted = true }

    Item {
        id: closeBar
        anchors.top: parent.top
        width: parent.width
        height: AppScale.h(56)
        AppSvg {
            anchors.right: parent.right
            anchors.rightMargin: AppScale.w(16)
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icCrossClose
            color: "white"
        }
        MouseArea {
            objectName: "closeButton"
            anchors.right: parent.right
            width: AppScale.w(56)
            height: parent.height
            onClicked: screen.model.cancel()
        }
    }

    VideoOutput {
        id: videoOutput
        objectName: "livePreview"
        anchors.top: closeBar.bottom
        anchors.bottom: controls.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: AppScale.w(16)
        visible: screen.model.initialized
        fillMode: VideoOutput.PreserveAspectFit
    }

    Item {
        id: controls
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppScale.h(24)
        width: parent.width
        height: AppScale.h(120)
        Rectangle {
            id: shotButton
            objectName: "shotButton"
            readonly property bool disabled: !screen.model.initialized || screen.model.busy
            anchors.centerIn: parent
            width: AppScale.r(60)
            height: AppScale.r(60)
            radius: width / 2
            border.width: 4
            color: disabled ? "#58595B" : "#E6E7E8"
            border.color: disabled ? "#33F8F8F8" : "#EF4123"
            MouseArea {
                anchors.fill: parent
                enabled: !shotButton.disabled
                onClicked: screen.model.takeShot()
            }
        }
    }
}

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

    background: Rectangle { color: AppTheme.black }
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
        height: 56 * AppScale.heightFactor
        AppSvg {
            anchors.right: parent.right
            anchors.rightMargin: 16 * AppScale.widthFactor
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icCrossClose
            color: AppTheme.white
        }
        AppTapArea {
            accessibleName: qsTr("a11y.close")
            objectName: "closeButton"
            anchors.right: parent.right
            width: 56 * AppScale.widthFactor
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
        anchors.margins: 16 * AppScale.widthFactor
        visible: screen.model.initialized
        fillMode: VideoOutput.PreserveAspectFit
    }

    Item {
        id: controls
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 * AppScale.heightFactor
        width: parent.width
        height: 120 * AppScale.heightFactor
        Rectangle {
            id: shotButton
            objectName: "shotButton"
            readonly property bool disabled: !screen.model.initialized || screen.model.busy
            anchors.centerIn: parent
            width: 60 * AppScale.radiusFactor
            height: 60 * AppScale.radiusFactor
            radius: width / 2
            border.width: 4
            color: disabled ? AppTheme.lineDark : AppTheme.separator
            border.color: disabled ? AppTheme.cameraButtonDisabled : AppTheme.brand
            AppTapArea {
                accessibleName: qsTr("a11y.take_photo")
                anchors.fill: parent
                enabled: !shotButton.disabled
                onClicked: screen.model.takeShot()
            }
        }
    }
}

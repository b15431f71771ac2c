import QtQuick
import QtQuick.Controls
import QtMultimedia
import Marlevo

// The camera page: preview in a dotted frame, the shot button, then the picture with
// "delete"/"canceler" and "recognize". Its state lives in a ScanDocumentCameraModel.
Page {
    id: screen
    objectName: "ScanDocumentCamera"

    property ScanDocumentCubit cubit: null
    property var types: []
    property RoutePage routePage: null
    // Made on creation unless a test hands one in.
    property ScanDocumentCameraModel model: null

    background: Rectangle { color: "black" }

    Component.onCompleted: {
        if (!model) model = ScanDocumentScanner.createCameraModel(cubit, types, screen)
        model.attachPreview(videoOutput)
        model.startCamera()
    }

    Connections {
        target: screen.model
        function onCloseRequested() { if (screen.routePage) screen.routePage.router.pop() }
    }

    // System back: the row returns to closed and the page goes.
    Keys.onBackPressed: (event) => { if (model) model.close(); event.accepted = true }
    Keys.onEscapePressed: (event) => { if (model) model.close(); event.accepted = true }
    focus: true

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
            onClicked: if (screen.model) screen.model.close()
        }
    }

    Item {
        id: previewArea
        anchors.top: closeBar.bottom
        anchors.bottom: controls.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: AppScale.w(16)
        enabled: screen.model !== null && screen.model.initialized

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: AppScale.r(12)
            border.width: 1
            border.color: "#80FFFFFF"
        }

        Image {
            objectName: "picturePreview"
            anchors.fill: parent
            anchors.margins: AppScale.w(8)
            visible: screen.model !== null && screen.model.picture.length > 0
            source: visible ? screen.model.pictureUrl : ""
            fillMode: Image.PreserveAspectFit
        }
        Rectangle {
            objectName: "cameraDisable"
            anchors.fill: parent
            anchors.margins: AppScale.w(8)
            visible: screen.model !== null && screen.model.picture.length === 0 && screen.model.accessDenied
            color: "#58595B"
            Column {
                anchors.centerIn: parent
                width: parent.width - AppScale.w(32)
                spacing: AppScale.h(8)
                AppSvg { anchors.horizontalCenter: parent.horizontalCenter; image: Assets.icCameraDisable }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("camera_disable.title")
                    textStyle: AppTextStyle.headline3Medium.withColor("white")
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("camera_disable.text")
                    textStyle: AppTextStyle.body1Regular.withColor("white")
                }
            }
        }
        VideoOutput {
            id: videoOutput
            objectName: "livePreview"
            anchors.fill: parent
            anchors.margins: AppScale.w(8)
            visible: screen.model !== null && screen.model.picture.length === 0 && !screen.model.accessDenied
                     && screen.model.initialized
            fillMode: VideoOutput.PreserveAspectFit
        }
    }

    Item {
        id: controls
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppScale.h(24)
        width: parent.width
        height: AppScale.h(120)
        readonly property bool hasPicture: screen.model !== null && screen.model.picture.length > 0

        // Without a picture: [gallery (not on this platform)] [shot] [empty].
        Item {
            anchors.fill: parent
            visible: !controls.hasPicture
            Rectangle {
                id: shotButton
                objectName: "shotButton"
                readonly property bool disabled: screen.model === null || screen.model.accessDenied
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

        // With a picture: drop it, or send it for recognition.
        Column {
            anchors.fill: parent
            visible: controls.hasPicture
            spacing: AppScale.h(12)
            Row {
                width: parent.width
                Repeater {
                    model: 2
                    delegate: Item {
                        required property int index
                        readonly property bool isLeft: index === 0
                        width: parent.width / 2
                        height: AppScale.h(64)
                        Column {
                            anchors.centerIn: parent
                            spacing: AppScale.h(4)
                            AppSvg {
                                anchors.horizontalCenter: parent.horizontalCenter
                                image: isLeft ? (screen.model && screen.model.gallery ? Assets.icRefresh : Assets.icRemove)
                                            : Assets.icCheck
                            }
                            AppText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: isLeft ? (screen.model && screen.model.gallery ? qsTr("canceler") : qsTr("delete"))
                                           : qsTr("recognize")
                                textStyle: AppTextStyle.body1Regular.withColor("white")
                            }
                        }
                        MouseArea {
                            objectName: isLeft ? "dropButton" : "recognizeButton"
                            anchors.fill: parent
                            onClicked: isLeft ? screen.model.dropPicture() : screen.model.recognize()
                        }
                    }
                }
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("confirm_recognize")
                textStyle: AppTextStyle.body1Regular.withColor("white")
            }
        }
    }
}

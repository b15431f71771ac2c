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

    background: Rectangle { color: AppTheme.black }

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
            onClicked: if (screen.model) screen.model.close()
        }
    }

    Item {
        id: previewArea
        anchors.top: closeBar.bottom
        anchors.bottom: controls.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16 * AppScale.widthFactor
        enabled: screen.model !== null && screen.model.initialized

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: 12 * AppScale.radiusFactor
            border.width: 1
            border.color: AppTheme.cameraFrame
        }

        Image {
            objectName: "picturePreview"
            anchors.fill: parent
            anchors.margins: 8 * AppScale.widthFactor
            visible: screen.model !== null && screen.model.picture.length > 0
            source: visible ? screen.model.pictureUrl : ""
            fillMode: Image.PreserveAspectFit
        }
        Rectangle {
            objectName: "cameraDisable"
            anchors.fill: parent
            anchors.margins: 8 * AppScale.widthFactor
            visible: screen.model !== null && screen.model.picture.length === 0 && screen.model.accessDenied
            color: AppTheme.lineDark
            Column {
                anchors.centerIn: parent
                width: parent.width - 32 * AppScale.widthFactor
                spacing: 8 * AppScale.heightFactor
                AppSvg { anchors.horizontalCenter: parent.horizontalCenter; image: Assets.icCameraDisable }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("camera_disable.title")
                    textStyle: AppTextStyle.headline3Medium.withColor(AppTheme.white)
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("camera_disable.text")
                    textStyle: AppTextStyle.body1Regular.withColor(AppTheme.white)
                }
            }
        }
        VideoOutput {
            id: videoOutput
            objectName: "livePreview"
            anchors.fill: parent
            anchors.margins: 8 * AppScale.widthFactor
            visible: screen.model !== null && screen.model.picture.length === 0 && !screen.model.accessDenied
                     && screen.model.initialized
            fillMode: VideoOutput.PreserveAspectFit
        }
    }

    Item {
        id: controls
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 * AppScale.heightFactor
        width: parent.width
        height: 120 * AppScale.heightFactor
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

        // With a picture: drop it, or send it for recognition.
        Column {
            anchors.fill: parent
            visible: controls.hasPicture
            spacing: 12 * AppScale.heightFactor
            Row {
                width: parent.width
                Repeater {
                    model: 2
                    delegate: Item {
                        id: choice
                        required property int index
                        readonly property bool isLeft: index === 0
                        width: parent.width / 2
                        height: 64 * AppScale.heightFactor
                        Column {
                            anchors.centerIn: parent
                            spacing: 4 * AppScale.heightFactor
                            AppSvg {
                                anchors.horizontalCenter: parent.horizontalCenter
                                image: choice.isLeft ? (screen.model && screen.model.gallery ? Assets.icRefresh : Assets.icRemove)
                                            : Assets.icCheck
                            }
                            AppText {
                                Accessible.ignored: true
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: choice.isLeft ? (screen.model && screen.model.gallery ? qsTr("canceler") : qsTr("delete"))
                                           : qsTr("recognize")
                                textStyle: AppTextStyle.body1Regular.withColor(AppTheme.white)
                            }
                        }
                        AppTapArea {
                            accessibleName: choice.isLeft ? (screen.model && screen.model.gallery ? qsTr("canceler") : qsTr("delete")) : qsTr("recognize")
                            objectName: choice.isLeft ? "dropButton" : "recognizeButton"
                            anchors.fill: parent
                            onClicked: choice.isLeft ? screen.model.dropPicture() : screen.model.recognize()
                        }
                    }
                }
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("confirm_recognize")
                textStyle: AppTextStyle.body1Regular.withColor(AppTheme.white)
            }
        }
    }
}

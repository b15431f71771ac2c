import QtQuick
import Marlevo

// The document photos: one slot per document the back office asks for; a tap on a slot offers
// the camera or the gallery, the cross empties it, and the button confirms the photos.
Item {
    id: screen
    objectName: "OSAGOAttachPhotoScreen"

    required property OSAGOAttachPhotoController controller
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    readonly property OSAGOAttachDocumentCubit photos: controller.cubit
    readonly property bool waiting: !!photos && photos.status.waiting

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.router
        outHidden: false
        titleShown: true
        implyLeading: true

        Item {
            anchors.fill: parent

            AppProgressIndicator {
                objectName: "photosProgress"
                anchors.centerIn: parent
                visible: screen.waiting
            }

            Flickable {
                id: list
                objectName: "photosList"
                anchors.fill: parent
                visible: !screen.waiting && !!screen.photos && screen.photos.documents.count > 0
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: column
                    x: 16 * AppScale.widthFactor
                    width: list.width - 2 * 16 * AppScale.widthFactor
                    topPadding: 24 * AppScale.heightFactor
                    bottomPadding: 24 * AppScale.heightFactor

                    AppText {
                        width: parent.width
                        text: qsTr("attach_photo_of_documents").toUpperCase()
                        textStyle: OSAGOTextStyles.attachDocumentTitle
                    }
                    HBox { gap: 24 }
                    Column {
                        width: parent.width
                        spacing: 24 * AppScale.heightFactor
                        Repeater {
                            model: screen.photos ? screen.photos.documents : null
                            delegate: Column {
                                id: row
                                required property int index
                                required property string docName
                                required property string imagePath
                                required property bool hasPhoto
                                objectName: "documentRow" + index
                                width: parent ? parent.width : 0
                                spacing: 16 * AppScale.heightFactor
                                AppText {
                                    objectName: "documentName"
                                    width: parent.width
                                    text: row.docName
                                    textStyle: OSAGOTextStyles.attachDocumentHeadLine
                                }
                                // _DocumentBox
                                Rectangle {
                                    objectName: "documentBox" + row.index
                                    width: parent.width
                                    height: 72 * AppScale.heightFactor
                                    color: AppTheme.pageBackground
                                    clip: true
                                    AppTapArea {
                                        objectName: "documentBoxArea"
                                        anchors.fill: parent
                                        accessibleName: row.docName
                                        onClicked: screen.controller.chooseSource(row.index, screen)
                                    }
                                    AppSvg {
                                        objectName: "cameraIcon"
                                        anchors.centerIn: parent
                                        visible: !row.hasPhoto
                                        image: Assets.icCamera
                                    }
                                    Image {
                                        objectName: "documentImage"
                                        anchors.fill: parent
                                        visible: row.hasPhoto && status === Image.Ready
                                        source: row.hasPhoto ? screen.controller.imageUrl(row.imagePath) : ""
                                        fillMode: Image.PreserveAspectCrop
                                        asynchronous: true
                                    }
                                    AppSvg {
                                        id: removeIcon
                                        objectName: "removeIcon"
                                        visible: row.hasPhoto
                                        anchors.top: parent.top
                                        anchors.right: parent.right
                                        anchors.margins: 4 * AppScale.widthFactor
                                        image: Assets.icCartCircle
                                    }
                                    AppTapArea {
                                        objectName: "removeButton"
                                        visible: row.hasPhoto
                                        accessibleName: qsTr("a11y.remove_photo") + " " + row.docName
                                        anchors.fill: removeIcon
                                        anchors.margins: -8
                                        onClicked: screen.controller.removePhoto(row.index)
                                    }
                                }
                            }
                        }
                    }
                    HBox { gap: 40 }
                    AppLargeButton {
                        objectName: "confirmButton"
                        text: screen.controller.isDraft ? qsTr("save") : qsTr("complete")
                        buttonHeight: 54
                        onClicked: screen.controller.confirm()
                    }
                    HBox { gap: 16 }
                    AppText {
                        width: parent.width
                        text: qsTr("attach_document_agreement")
                        textStyle: OSAGOTextStyles.attachDocumentAgreement
                    }
                }
            }
        }
    }
}
